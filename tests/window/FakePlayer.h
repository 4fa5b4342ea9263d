// SPDX-License-Identifier: MIT
// A sound player that only writes down what it was asked, in one log shared by all four, and the
// module that makes them.
#pragma once

#include "SoundPlayer.h"

#include <QFileInfo>
#include <QStringList>

#include <memory>

namespace forca::testing {

class FakePlayer : public SoundPlayer {
  public:
    explicit FakePlayer(std::shared_ptr<QStringList> log) : log_(std::move(log)) {}
    void open(const QString& path) override {
        clip_ = QFileInfo(path).fileName();
        log_->append(QStringLiteral("open ") + clip_);
    }
    void play() override { log_->append(QStringLiteral("play ") + clip_); }
    void close() override { log_->append(QStringLiteral("close ") + clip_); }

  private:
    std::shared_ptr<QStringList> log_;
    QString clip_;
};

class FakeSound : public SoundFactory {
  public:
    explicit FakeSound(std::shared_ptr<QStringList> log) : log_(std::move(log)) {}
    std::unique_ptr<SoundPlayer> makePlayer() override {
        return std::make_unique<FakePlayer>(log_);
    }

  private:
    std::shared_ptr<QStringList> log_;
};

} // namespace forca::testing

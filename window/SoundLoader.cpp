// SPDX-License-Identifier: MIT
#include "SoundLoader.h"

#include <algorithm>
#include <utility>

namespace forca {

class SoundLoader::Player : public SoundPlayer {
  public:
    explicit Player(SoundLoader* loader) : loader_(loader) {}
    ~Player() override {
        if (loader_) {
            std::erase(loader_->players_, this);
        }
    }

    void open(const QString& path) override {
        path_ = path;
        if (real_) {
            real_->open(path);
        }
    }
    // The load's cost is paid now instead of a moment later, on the same thread: the module
    // then has the cue from its first moment, and decides alone whether it is still in time.
    void play() override {
        if (loader_ && !real_) {
            loader_->load();
        }
        if (real_) {
            real_->play();
        }
    }
    void close() override {
        path_.clear();
        if (real_) {
            real_->close();
        }
    }

    void attach(std::unique_ptr<SoundPlayer> real) {
        real_ = std::move(real);
        if (!path_.isEmpty()) {
            real_->open(path_);
        }
    }

    // The loader is going: this player stays, silent.
    void detach() {
        real_.reset();
        loader_ = nullptr;
    }

  private:
    SoundLoader* loader_;
    std::unique_ptr<SoundPlayer> real_;
    QString path_;
};

SoundLoader::~SoundLoader() {
    for (Player* player : players_) {
        player->detach();
    }
}

std::unique_ptr<SoundPlayer> SoundLoader::makePlayer() {
    auto player = std::make_unique<Player>(this);
    players_.push_back(player.get());
    if (factory_) {
        player->attach(factory_->makePlayer());
    }
    return player;
}

void SoundLoader::load() {
    if (std::exchange(loaded_, true)) {
        return;
    }
    factory_ = load_ ? load_() : nullptr;
    if (factory_) {
        for (Player* player : players_) {
            player->attach(factory_->makePlayer());
        }
    }
}

} // namespace forca

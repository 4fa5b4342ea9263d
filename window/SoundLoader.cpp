// SPDX-License-Identifier: MIT
#include "SoundLoader.h"

#include <algorithm>

namespace forca {

class SoundLoader::Player : public SoundPlayer {
  public:
    explicit Player(SoundLoader* module) : module_(module) {}
    ~Player() override {
        if (module_) {
            std::erase(module_->players_, this);
        }
    }

    void open(const QString& path) override {
        path_ = path;
        pending_ = false;
        if (real_) {
            real_->open(path);
        }
    }
    void play() override {
        if (real_) {
            real_->play();
        } else {
            pending_ = !path_.isEmpty();
        }
    }
    void close() override {
        path_.clear();
        pending_ = false;
        if (real_) {
            real_->close();
        }
    }

    void attach(std::unique_ptr<SoundPlayer> real) {
        real_ = std::move(real);
        if (!path_.isEmpty()) {
            real_->open(path_);
        }
        if (pending_) {
            real_->play();
        }
    }

    // The module is going: this player stays, silent.
    void detach() {
        real_.reset();
        module_ = nullptr;
    }

  private:
    SoundLoader* module_;
    std::unique_ptr<SoundPlayer> real_;
    QString path_;
    bool pending_ = false;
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

void SoundLoader::attach(SoundFactory* factory) {
    if (factory_ || !factory) {
        return;
    }
    factory_ = factory;
    for (Player* player : players_) {
        player->attach(factory_->makePlayer());
    }
}

} // namespace forca

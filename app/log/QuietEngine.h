// SPDX-License-Identifier: MIT
// While one lives, Qt's messages other than the game's own are dropped: the engine and its QML
// types greet every start with lines that say nothing to a player. They may nest.
#pragma once

namespace forca {

class QuietEngine {
  public:
    QuietEngine();
    ~QuietEngine();
    QuietEngine(const QuietEngine&) = delete;
    QuietEngine& operator=(const QuietEngine&) = delete;
};

} // namespace forca

// SPDX-License-Identifier: MIT
// The game window with its controls and hooks opened to the tests, and nothing else changed.
#pragma once

#include "Unit1.h"

namespace forca::testing {

class TestForm : public TForm1 {
  public:
    using TForm1::TForm1;

    using TForm1::game;
    using TForm1::Label9Click;
    using TForm1::loadBanner;
    using TForm1::loadSound;

    using TForm1::announcer;
    using TForm1::brad;
    using TForm1::brae;
    using TForm1::Button1;
    using TForm1::Button2;
    using TForm1::cabeca;
    using TForm1::CheckBox1;
    using TForm1::corpo;
    using TForm1::Edit1;
    using TForm1::Edit2;
    using TForm1::Image1;
    using TForm1::Label1;
    using TForm1::Label2;
    using TForm1::Label3;
    using TForm1::Label4;
    using TForm1::Label5;
    using TForm1::Label6;
    using TForm1::Label7;
    using TForm1::Label8;
    using TForm1::Label9;
    using TForm1::labels;
    using TForm1::letters;
    using TForm1::perd;
    using TForm1::pere;
    using TForm1::shrink;
    using TForm1::WebBrowser1;
};

} // namespace forca::testing

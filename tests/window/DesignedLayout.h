// SPDX-License-Identifier: MIT
// The window's design, written down here from the designed form, not from window/Geometry.h: a
// number mistyped in either place fails. Labels size themselves to their text, so only their
// corner is the design's.
#pragma once

#include "BannerHost.h"
#include "Label.h"
#include "TestForm.h"
#include "Unit1Tables.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>

#include <map>
#include <vector>

namespace forca::testing {

struct DesignedControl {
    QString name;
    QRect box;  // labels: only the top-left corner is fixed
    int pixels; // font height, 0 where it does not apply
    bool visible;
};

inline std::vector<DesignedControl> designedLayout() {
    std::vector<DesignedControl> layout = {
        {"Image1", {8, 70, 543, 385}, 0, true},     {"Label1", {16, 16, 0, 0}, 11, true},
        {"Label2", {16, 46, 0, 0}, 11, true},       {"Label6", {453, 8, 0, 0}, 13, true},
        {"Label7", {413, 8, 0, 0}, 13, false},      {"perd", {343, 299, 57, 57}, 0, true},
        {"pere", {296, 299, 49, 57}, 0, true},      {"Label3", {163, 384, 0, 0}, 32, true},
        {"Label5", {409, 41, 0, 0}, 16, true},      {"cabeca", {296, 127, 97, 89}, 0, true},
        {"corpo", {284, 211, 127, 89}, 0, true},    {"brae", {264, 223, 50, 43}, 0, true},
        {"brad", {373, 215, 47, 59}, 0, true},      {"Label4", {171, 385, 0, 0}, 32, false},
        {"Label8", {174, 349, 0, 0}, 13, true},     {"Label9", {647, 600, 0, 0}, 11, true},
        {"Edit1", {64, 16, 121, 21}, 11, true},     {"Edit2", {64, 42, 337, 21}, 11, true},
        {"Button1", {649, 8, 75, 25}, 11, true},    {"Button2", {625, 39, 99, 25}, 11, true},
        {"CheckBox1", {200, 19, 49, 17}, 11, true}, {"WebBrowser1", {8, 461, 753, 124}, 0, true},
    };
    // The letters' boxes: only their corners are fixed, the rest is their text.
    const QRect letterBoxes[] = {
        {568, 146, 17, 21}, {608, 148, 18, 21}, {649, 148, 19, 21}, {689, 148, 19, 21},
        {568, 181, 18, 21}, {608, 183, 17, 21}, {648, 183, 20, 21}, {689, 183, 19, 21},
        {571, 216, 8, 21},  {609, 220, 14, 21}, {650, 220, 18, 21}, {693, 218, 15, 21},
        {568, 252, 22, 21}, {608, 253, 20, 21}, {649, 253, 21, 21}, {690, 253, 18, 21},
        {568, 287, 21, 21}, {609, 288, 19, 21}, {649, 288, 18, 21}, {690, 288, 18, 21},
        {568, 323, 19, 21}, {609, 323, 17, 21}, {649, 323, 19, 21}, {691, 323, 16, 21}};
    const QString board = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVXZ");
    for (int i = 0; i < board.size(); ++i) {
        layout.push_back({board.mid(i, 1), QRect(letterBoxes[i].topLeft(), QSize()), 24, true});
    }
    return layout;
}

// A control of the table by its name: a letter by its own.
inline QWidget* designedControl(TestForm& f, const QString& name) {
    if (name.size() == 1) {
        const auto place = kBoardLetters.find(name.at(0).unicode());
        return place == std::u16string_view::npos ? nullptr : f.letters.at(place);
    }
    const std::map<QString, QWidget*> controls = {
        {"Image1", f.Image1},       {"Label1", f.Label1},
        {"Label2", f.Label2},       {"Label3", f.Label3},
        {"Label4", f.Label4},       {"Label5", f.Label5},
        {"Label6", f.Label6},       {"Label7", f.Label7},
        {"Label8", f.Label8},       {"Label9", f.Label9},
        {"perd", f.perd},           {"pere", f.pere},
        {"cabeca", f.cabeca},       {"corpo", f.corpo},
        {"brae", f.brae},           {"brad", f.brad},
        {"Edit1", f.Edit1},         {"Edit2", f.Edit2},
        {"Button1", f.Button1},     {"Button2", f.Button2},
        {"CheckBox1", f.CheckBox1}, {"WebBrowser1", f.WebBrowser1}};
    return controls.at(name);
}

} // namespace forca::testing

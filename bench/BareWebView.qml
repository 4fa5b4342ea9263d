// SPDX-License-Identifier: MIT
import QtQuick
import QtWebEngine

WebEngineView {}

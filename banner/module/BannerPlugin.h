// SPDX-License-Identifier: MIT
// The module's entry: QPluginLoader hands this object to the window.
#pragma once

#include "BannerView.h"

#include <QObject>

namespace forca {

class BannerPlugin : public QObject, public BannerModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FORCA_BANNER_MODULE_IID)
    Q_INTERFACES(forca::BannerModule)
  public:
    BannerView* create(QWidget* parent, BannerClient& client) override;
};

} // namespace forca

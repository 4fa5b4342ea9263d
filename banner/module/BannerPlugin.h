// SPDX-License-Identifier: MIT
// The module's entry: QPluginLoader hands this object to the window.
#pragma once

#include "BannerView.h"

#include <QObject>

namespace forca {

class BannerPlugin : public QObject, public BannerFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FORCA_BANNER_FACTORY_IID)
    Q_INTERFACES(forca::BannerFactory)
  public:
    BannerView* create(QWidget* parent, BannerClient& client) override;
};

} // namespace forca

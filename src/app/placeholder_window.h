// The main window until the item windows are built: what the program connected to.
#pragma once

#include <QWidget>

#include "app/launch.h"
#include "platform/ado/ado.h"

namespace quendaril {

class PlaceholderWindow : public QWidget {
public:
    PlaceholderWindow(const LaunchSettings& launch, const ado::Connection& connection);
};

}  // namespace quendaril

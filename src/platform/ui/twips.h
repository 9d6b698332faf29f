// Twips, the unit the suite's windows are laid out in: 15 to a screen pixel
// (1440 to the inch at 96 dots per inch). One rule for every window and control.
#pragma once

#include <cmath>

#include <QRect>

namespace platform::ui {

inline constexpr int kTwipsPorPixel = 15;

inline constexpr double PixelsToTwips(double pixels) { return pixels * kTwipsPorPixel; }

// Nearest pixel, halves to the even one.
inline int TwipsToPixels(double twips) { return static_cast<int>(std::nearbyint(twips / kTwipsPorPixel)); }

// A rectangle given in twips (left, top, width, height), in pixels.
inline QRect RectTwips(double left, double top, double width, double height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace platform::ui

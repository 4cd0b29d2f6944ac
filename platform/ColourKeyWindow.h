#pragma once
// A frameless window whose key-coloured picture pixels are see-through and
// click-through; every other pixel is fully opaque. The window paints only
// within its mask(): outside it, what it paints stays fully transparent.

#include <QImage>

class QWidget;

namespace ColourKeyWindow {
void apply(QWidget *window, const QImage &picture, QRgb key);
}

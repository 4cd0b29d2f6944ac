/*
 * Loads the skin's pictures from the ":/skin/" resources under the names Layout::Pictures gives:
 * the background as RGB32, arrays of button and menu pictures indexed like the controls, the
 * window icon in each of its sizes and the hand cursor.
 */
#include "skin/Skin.h"

namespace Skin {
namespace {

namespace Pictures = Layout::Pictures;

// Fills slot i with the picture named name(i), so slot order follows the control indices; a
// resource that is missing leaves a null pixmap in its slot rather than failing.
template <size_t N> std::array<QPixmap, N> loadSet(QString (*name)(int))
{
    std::array<QPixmap, N> set;
    for (size_t i = 0; i < N; ++i)
        set[i] = QPixmap(Pictures::resource(name(int(i))));
    return set;
}

} // namespace

QImage background()
{
    return QImage(Pictures::resource(Pictures::background())).convertToFormat(QImage::Format_RGB32);
}

std::array<QPixmap, Layout::ButtonCount> buttonHover()
{
    return loadSet<Layout::ButtonCount>(Pictures::buttonHover);
}
std::array<QPixmap, Layout::ButtonCount> buttonPush()
{
    return loadSet<Layout::ButtonCount>(Pictures::buttonPush);
}
std::array<QPixmap, Layout::MenuCount> menuHover() { return loadSet<Layout::MenuCount>(Pictures::menuHover); }
std::array<QPixmap, Layout::MenuCount> menuPush() { return loadSet<Layout::MenuCount>(Pictures::menuPush); }

QIcon windowIcon()
{
    QIcon icon;
    for (int size : Pictures::IconSizes)
        icon.addFile(Pictures::resource(Pictures::icon(size)), QSize(size, size));
    return icon;
}

QCursor handCursor()
{
    // The picture itself, black, white and see-through: a cursor made of a
    // bitmap and a mask is not drawn under Wayland.
    return QCursor(QPixmap::fromImage(QImage(Pictures::resource(Pictures::hand()))), 6, 0);
}

} // namespace Skin

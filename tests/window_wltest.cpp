// The main window under a Wayland compositor, natively and through its
// XWayland, judged by what the compositor shows: the key-coloured margin
// and corner cuts show what lies beneath, never the key nor black; a drag
// with any button moves the window by the drag and ends at the release
// (natively under GNOME the right button moves nothing: its compositor
// would leave that move stuck to the pointer);
// afterwards the titles' menus open at their places and the pointer's hover
// reaches the controls; the exit image shows the hand.

#include "platform/QtDesktop.h"
#include "skin/Layout.h"
#include "support/BeneathWindow.h"
#include "support/CompositorScreen.h"
#include "support/Missing.h"
#include "support/PressCounter.h"
#include "support/ScriptedPlatform.h"
#include "window/ImageArea.h"
#include "window/frmMain.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

namespace Screen = CompositorScreen;

bool isKey(QRgb pixel) { return (pixel & 0xffffff) == (Layout::KeyColour & 0xffffff); }

// What the compositor may show where the window is see-through: what lay
// there before, or that darkened by the shadow some compositors draw round
// a window. Never the key, never black.
bool showsWhatIsBeneath(QRgb shown, QRgb before)
{
    if ((shown & 0xffffff) == (before & 0xffffff))
        return true;
    const int channels[3][2] = {
        {qRed(shown), qRed(before)}, {qGreen(shown), qGreen(before)}, {qBlue(shown), qBlue(before)}};
    for (const auto &c : channels)
        if (c[0] > c[1] + 2 || (c[1] > 40 && c[0] * 4 < c[1]))
            return false;
    return true;
}

// Scripted everywhere but the popup menus, which are the real ones.
class RealMenus : public ScriptedPlatform {
public:
    std::function<void(QMenu *)> whileOpen;
    void popupMenu(QMenu *menu, const QPoint &globalPos) override
    {
        QTimer::singleShot(0, menu, [this, menu] {
            if (QTest::qWaitFor([menu] { return menu->isVisible(); }, 60000)
                && QTest::qWaitForWindowExposed(menu, 60000) && whileOpen)
                whileOpen(menu);
            menu->close();
        });
        QtDesktop::popupMenu(menu, globalPos);
    }
};

class UnderCompositor : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString missing = Screen::missing();
        if (!missing.isEmpty())
            SKIP_OR_FAIL_MISSING(missing.toStdString());
        const QImage picture = window.skinPicture();
        for (int y = 0; y < picture.height(); y += 9)
            for (int x = 0; x < picture.width(); x += 9)
                if (!isKey(picture.pixel(x, y)))
                    body.push_back(QPoint(x, y));
        // Something known and not black beneath, filling the compositor's output.
        beneath.showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&beneath, 60000));
        // Out of the compositor's window and back in, so that it knows where
        // the pointer is; then parked in a corner, off the window.
        ASSERT_TRUE(Screen::movePointer({1270, 1015}));
        ASSERT_TRUE(Screen::movePointer(Park));
        const auto empty = Screen::settled<QImage>([](const QImage &shot) -> std::optional<QImage> {
            if (shot.isNull())
                return std::nullopt;
            return shot;
        });
        ASSERT_TRUE(empty.has_value());
        before = *empty;
        ASSERT_TRUE(window.Form_Load());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 60000));
        origin = locate();
        ASSERT_TRUE(origin.has_value()) << "the window is nowhere on the screen";
    }

    // Where the window's top-left corner is on the screen, once it stands still.
    std::optional<QPoint> locate()
    {
        return Screen::settled<QPoint>([this](const QImage &shot) { return find(shot); });
    }

    // The one place where the screen shows the skin's body (the pointer and
    // a hover picture may hide a little of it).
    std::optional<QPoint> find(const QImage &shot) const
    {
        return findPicture(shot, window.skinPicture(), body);
    }

    // Where the screen shows `picture` at its points `sample`, all but a few.
    static std::optional<QPoint> findPicture(const QImage &shot, const QImage &picture,
                                             const std::vector<QPoint> &sample)
    {
        if (shot.isNull() || sample.empty())
            return std::nullopt;
        const QPoint first = sample.front();
        const int allowed = int(sample.size()) / 20;
        for (int y = -first.y(); y + first.y() < shot.height(); ++y) {
            for (int x = -first.x(); x + first.x() < shot.width(); ++x) {
                if ((shot.pixel(QPoint(x, y) + first) ^ picture.pixel(first)) & 0xffffff)
                    continue;
                int wrong = 0;
                for (QPoint p : sample) {
                    const QPoint at = QPoint(x, y) + p;
                    if (!shot.valid(at) || ((shot.pixel(at) ^ picture.pixel(p)) & 0xffffff))
                        if (++wrong > allowed)
                            break;
                }
                if (wrong <= allowed)
                    return QPoint(x, y);
            }
        }
        return std::nullopt;
    }

    // A drag on the window's bare background as a user makes it: press,
    // let the program and the compositor take the press, move, release.
    void drag(int button, QPoint at, QPoint by)
    {
        PressCounter pressed(&window);
        const QPoint from = *origin + at, mid = from + by / 2, to = from + by;
        ASSERT_TRUE(Screen::movePointer(from));
        ASSERT_TRUE(Screen::input({"mousedown", Screen::number(button)}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return pressed.presses > 0; }, 60000));
        QTest::qWait(300);
        ASSERT_TRUE(Screen::movePointer(mid));
        ASSERT_TRUE(Screen::movePointer(to));
        ASSERT_TRUE(Screen::input({"mouseup", Screen::number(button)}, 300));
    }

    static constexpr QPoint Park{1010, 750};
    RealMenus platform;
    BeneathWindow beneath{QRect(0, 0, 400, 300)};
    frmMain window;
    std::vector<QPoint> body; // a grid over the skin's drawn pixels
    QImage before;            // the screen before the window showed
    std::optional<QPoint> origin;
};

TEST_F(UnderCompositor, TheMarginAndCornerCutsShowWhatIsBeneathTheRestIsTheSkin)
{
    const QImage shot = Screen::grab();
    ASSERT_FALSE(shot.isNull());
    const QImage &skin = window.skinPicture();
    int keyPixels = 0, wrong = 0;
    for (int y = 0; y < skin.height(); ++y) {
        for (int x = 0; x < skin.width(); ++x) {
            const QPoint at = *origin + QPoint(x, y);
            if (!isKey(skin.pixel(x, y)) || !shot.valid(at))
                continue;
            ++keyPixels;
            if (!showsWhatIsBeneath(shot.pixel(at), before.pixel(at)) && ++wrong <= 5)
                ADD_FAILURE() << "at " << x << "," << y << ": shown " << std::hex
                              << (shot.pixel(at) & 0xffffff) << ", beneath " << (before.pixel(at) & 0xffffff);
        }
    }
    EXPECT_GT(keyPixels, 8000);
    EXPECT_EQ(wrong, 0) << "of " << keyPixels << " key-coloured pixels";
}

TEST_F(UnderCompositor, ADragWithAnyButtonMovesTheWindowByTheDragAndEndsAtTheRelease)
{
    struct Case {
        int button; // xdotool's: 1 left, 2 middle, 3 right
        QPoint at;
        QPoint by; // to and fro, so that the window stays on the screen
    };
    const Case cases[] = {{1, {300, 470}, {36, 22}},
                          {3, {6, 300}, {-36, -22}},
                          {2, {593, 200}, {36, 22}},
                          {1, {300, 483}, {-36, -22}}};
    for (const Case &c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        const QPoint start = *origin, by = c.by;
        // GNOME's compositor would leave a move by the right button stuck to
        // the pointer: natively that press moves nothing there.
        const QPoint moved =
            c.button == 3 && qEnvironmentVariable("MORVANE_XTEST_WAYLAND") == "mutter" ? QPoint() : by;
        drag(c.button, c.at, by);
        origin = locate();
        ASSERT_TRUE(origin.has_value());
        EXPECT_EQ(*origin, start + moved);
        // No button held: the pointer going on leaves the window in place.
        ASSERT_TRUE(Screen::movePointer(start + c.at + by + QPoint(120, 90)));
        ASSERT_TRUE(Screen::movePointer(Park));
        origin = locate();
        ASSERT_TRUE(origin.has_value());
        EXPECT_EQ(*origin, start + moved);
    }
}

TEST_F(UnderCompositor, AfterADragTheTitlesMenuOpensBelowItsTitle)
{
    drag(1, {300, 470}, {40, 30});
    origin = locate();
    ASSERT_TRUE(origin.has_value());
    const QRect title = Layout::pixels(Layout::imgMenu(0)).translated(*origin);
    ASSERT_TRUE(Screen::movePointer(title.center()));
    QImage open, menuPicture;
    platform.whileOpen = [&](QMenu *menu) {
        QTest::qWait(300);
        menuPicture = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
        open = Screen::grab();
    };
    ASSERT_TRUE(Screen::input({"click", "1"}));
    ASSERT_FALSE(open.isNull()) << "no menu opened";
    // The menu's own picture, found on the screen.
    std::vector<QPoint> sample;
    for (int y = 0; y < menuPicture.height(); y += 3)
        for (int x = 0; x < menuPicture.width(); x += 3)
            sample.push_back(QPoint(x, y));
    const std::optional<QPoint> menu = findPicture(open, menuPicture, sample);
    ASSERT_TRUE(menu.has_value()) << "the menu is nowhere on the screen";
    const QPoint expected = *origin + QPoint(twips(frmMain::MenuLeft[0]), twips(frmMain::MenuTop + 250));
    EXPECT_EQ(*menu, expected) << "title at " << title.x() << "," << title.y();
}

TEST_F(UnderCompositor, AfterADragTheControlsUnderThePointerShowTheirHoverPictures)
{
    drag(1, {300, 470}, {30, 20});
    origin = locate();
    ASSERT_TRUE(origin.has_value());
    for (ImageArea *control : {window.imgButton[0], window.imgMenu[1], window.imgButton[3]}) {
        const QPoint centre = *origin + control->geometry().center();
        ASSERT_TRUE(Screen::movePointer(centre + QPoint(3, 2)));
        ASSERT_TRUE(Screen::movePointer(centre));
        EXPECT_TRUE(QTest::qWaitFor([control] { return control->hasPicture(); }, 10000));
    }
}

TEST_F(UnderCompositor, TheExitImageShowsTheHandWithItsHotSpotAtThePointer)
{
    const QPoint at = *origin + window.imgExit->geometry().center();
    ASSERT_TRUE(Screen::movePointer(at + QPoint(2, 2)));
    ASSERT_TRUE(Screen::movePointer(at));
    const QImage hand = QImage(QStringLiteral(":/skin/hand.png")).convertToFormat(QImage::Format_ARGB32);
    const auto shown = Screen::settled<int>([&](const QImage &shot) -> std::optional<int> {
        if (shot.isNull())
            return std::nullopt;
        int matching = 0;
        for (int y = 0; y < hand.height(); ++y)
            for (int x = 0; x < hand.width(); ++x) {
                const QPoint on = at + QPoint(x - 6, y);
                if (qAlpha(hand.pixel(x, y)) == 255 && shot.valid(on)
                    && !((shot.pixel(on) ^ hand.pixel(x, y)) & 0xffffff))
                    ++matching;
            }
        return matching;
    });
    int opaque = 0;
    for (int y = 0; y < hand.height(); ++y)
        for (int x = 0; x < hand.width(); ++x)
            opaque += qAlpha(hand.pixel(x, y)) == 255;
    ASSERT_TRUE(shown.has_value());
    EXPECT_GE(*shown * 10, opaque * 9) << *shown << " of the hand's " << opaque << " pixels shown";
}

} // namespace

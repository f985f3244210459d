// The rules of the window-toolkit layer: timers, menus and their shortcuts, the virtual message
// loop, modal forms and message boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/canvas.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"
#include "toolkit/resample.h"
#include "toolkit/virtual_event_loop.h"
#include "toolkit/zoom.h"

namespace {

using tk::Key;
using tk::ShortCut;

TEST(Timer, RunsOnlyWhileEnabledWithAnIntervalAndRestartsTheFullInterval) {
    tk::VirtualEventLoop loop;
    tk::Timer timer(loop, 100);
    std::vector<std::int64_t> fired;
    timer.onTimer = [&] { fired.push_back(loop.now()); };

    timer.setEnabled(true);
    loop.advance(250);
    EXPECT_EQ(fired, (std::vector<std::int64_t>{100, 200}));

    timer.setInterval(0);  // an interval of 0 stops it although it stays enabled
    loop.advance(500);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_TRUE(timer.enabled());

    timer.setInterval(100);  // at 750: a full interval from now
    loop.advance(60);
    timer.setEnabled(false);
    timer.setEnabled(true);  // at 810: re-enabling begins a full interval again
    loop.advance(99);
    EXPECT_EQ(fired.size(), 2u);
    loop.advance(1);
    EXPECT_EQ(fired.back(), 910);

    timer.setInterval(50);  // a changed interval starts from now
    loop.advance(50);
    EXPECT_EQ(fired.back(), 960);
}

struct MenuFixture : ::testing::Test {
    tk::Form form{"Form"};
    tk::MainMenu menu{form};
    tk::MenuItem game{menu, "Game1", "&Game"};
    tk::MenuItem restart{game, "Restart1", "&Restart", {Key::F2}};
    tk::MenuItem pause{game, "Pause1", "&Pause", {Key::F3}};
    tk::MenuItem hidden{menu, "Figure1", "Figure"};
    tk::MenuItem left{hidden, "MoveLeft1", "MoveLeft", {Key::Left}};
    tk::MenuItem nothing{hidden, "Nothing1", "Nothing", {Key::Space, tk::Alt}};
    std::vector<std::string> calls;

    void SetUp() override {
        hidden.setVisible(false);
        game.onClick = [this] { calls.push_back("Game1"); };
        restart.onClick = [this] { calls.push_back("Restart1"); };
        pause.onClick = [this] { calls.push_back("Pause1"); };
        left.onClick = [this] { calls.push_back("MoveLeft1"); };
    }
};

TEST_F(MenuFixture, ShortcutsRunTheTopLevelHandlerFirstAndWorkInHiddenMenus) {
    struct Case {
        ShortCut key;
        bool pauseEnabled;
        bool handled;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {{Key::F2}, true, true, {"Game1", "Restart1"}},
        {{Key::F3}, false, true, {"Game1"}},  // a disabled item still uses up its key
        {{Key::Left}, true, true, {"MoveLeft1"}},  // hidden menu without a handler of its own
        {{Key::Space, tk::Alt}, true, true, {}},  // an item without a handler does nothing
        {{Key::F7}, true, false, {}},
        {{Key::Left, tk::Shift}, true, false, {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        pause.setEnabled(c.pauseEnabled);
        EXPECT_EQ(form.handleShortCut(c.key), c.handled) << tk::shortCutText(c.key);
        EXPECT_EQ(calls, c.calls) << tk::shortCutText(c.key);
    }
}

TEST_F(MenuFixture, OpeningAMenuRunsItsHandlerAndOtherWindowsReachTheMenuToo) {
    menu.openMenu(game);
    EXPECT_EQ(calls, std::vector<std::string>{"Game1"});

    tk::Form toolWindow{"Tool"};
    toolWindow.setShortCutTarget(&form);
    calls.clear();
    EXPECT_TRUE(toolWindow.handleShortCut({Key::Left}));
    EXPECT_EQ(calls, std::vector<std::string>{"MoveLeft1"});
}

TEST(ShortCutText, NamesKeysAsMenusShowThem) {
    EXPECT_EQ(tk::shortCutText({Key::F4, tk::Alt}), "Alt+F4");
    EXPECT_EQ(tk::shortCutText({Key::F10}), "F10");
    EXPECT_EQ(tk::shortCutText({Key::Space, tk::Alt}), "Alt+Space");
    EXPECT_EQ(tk::shortCutText({}), "");
}

TEST(VirtualEventLoop, WaitingRunsDueTimersAndInputInTimeOrderAlsoWhenNested) {
    tk::VirtualEventLoop loop;
    tk::Timer timer(loop, 30);
    std::vector<std::string> log;
    auto note = [&](const std::string& what) { log.push_back(what + "@" + std::to_string(loop.now())); };
    int ticks = 0;
    timer.onTimer = [&] {
        note("tick");
        // The first tick waits itself, as a drop animation does: input and the next tick run inside.
        if (++ticks == 1) loop.waitWhileProcessing(40);
    };
    timer.setEnabled(true);
    loop.post(45, [&] { note("key"); });
    loop.post(10, [&] { note("early"); });

    loop.processMessages();  // nothing is due yet
    EXPECT_TRUE(log.empty());
    loop.waitWhileProcessing(100);
    timer.setEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"early@10", "tick@30", "key@45", "tick@60", "tick@90"}));
    EXPECT_EQ(loop.now(), 100);
}

TEST(VirtualEventLoop, TerminateEndsEveryWait) {
    tk::VirtualEventLoop loop;
    bool after = false;
    loop.post(5, [&] { loop.terminate(); });
    loop.post(6, [&] { after = true; });
    loop.waitWhileProcessing(1000);
    EXPECT_TRUE(loop.terminated());
    EXPECT_FALSE(after);
}

TEST(ModalForms, ReturnTheResultOfTheButtonOrCancelWhenClosed) {
    tk::VirtualEventLoop loop;
    tk::Form dialog{"Dialog"};
    tk::Button ok{&dialog, "OK"};
    ok.modalResult = tk::ModalResult::Ok;
    bool shown = false;
    dialog.onShow = [&] { shown = true; };

    loop.onModal = [&](tk::Form& f) {
        EXPECT_TRUE(f.visible());
        EXPECT_TRUE(f.modal());
        ok.press();
    };
    EXPECT_EQ(loop.showModal(dialog), tk::ModalResult::Ok);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(dialog.visible());
    EXPECT_FALSE(dialog.modal());

    loop.onModal = [](tk::Form& f) { f.close(); };  // the close box
    EXPECT_EQ(loop.showModal(dialog), tk::ModalResult::Cancel);
}

TEST(MessageBoxes, ReturnTheScriptedAnswerAndAreRecorded) {
    tk::VirtualEventLoop loop;
    loop.onMessageBox = [](const tk::MessageBoxRequest& r) {
        return r.buttons == tk::MessageButtons::YesNo ? tk::ModalResult::No : tk::ModalResult::Ok;
    };
    EXPECT_EQ(loop.messageBox({"Really?", "Brixel", tk::MessageIcon::Warning, tk::MessageButtons::YesNo}),
              tk::ModalResult::No);
    EXPECT_EQ(loop.messageBox({"Done", "Error", tk::MessageIcon::Error, tk::MessageButtons::Ok}),
              tk::ModalResult::Ok);
    ASSERT_EQ(loop.messages.size(), 2u);
    EXPECT_EQ(loop.messages[0].text, "Really?");
}

TEST(Canvas, DrawsClippedFillsLinesPixelsAndPictures) {
    tk::Bitmap bitmap(6, 4, tk::clWhite);
    tk::Canvas canvas(bitmap);
    canvas.fillRect({-2, -2, 2, 2}, tk::clRed);  // clipped to the picture
    EXPECT_EQ(bitmap.pixel(1, 1), tk::clRed);
    EXPECT_EQ(bitmap.pixel(2, 1), tk::clWhite);
    canvas.drawLine(0, 3, 5, 3, tk::clBlack);  // both ends included
    EXPECT_EQ(bitmap.pixel(0, 3), tk::clBlack);
    EXPECT_EQ(bitmap.pixel(5, 3), tk::clBlack);
    canvas.setPixel(9, 9, tk::clBlack);  // outside: ignored

    tk::Bitmap picture(2, 1);
    picture.setPixel(0, 0, tk::rgb(1, 2, 3));
    picture.setPixel(1, 0, tk::rgb(4, 5, 6));
    canvas.drawBitmap(4, 0, picture);
    EXPECT_EQ(bitmap.pixel(4, 0), tk::rgb(1, 2, 3));
    EXPECT_EQ(bitmap.pixel(5, 0), tk::rgb(4, 5, 6));

    canvas.setClip({2, 0, 6, 3});
    canvas.stretchDraw({0, 1, 4, 3}, picture);  // each source pixel covers 2 x 2; clipped left
    EXPECT_EQ(bitmap.pixel(1, 1), tk::clRed);
    EXPECT_EQ(bitmap.pixel(2, 2), tk::rgb(4, 5, 6));
    EXPECT_EQ(bitmap.pixel(3, 1), tk::rgb(4, 5, 6));
}

TEST(UpDown, ReadsItsEditWithinTheRangeAndTellsAnArrowsEditChangeFromOthers) {
    tk::Form form("Form");
    tk::Edit edit(&form, "Edit");
    tk::UpDown upDown(&form, "UpDown", &edit);
    upDown.setRange(1, 5);
    std::vector<std::string> events;
    edit.onChange = [&] { events.push_back(std::string(upDown.stepping() ? "arrow " : "typed ") + edit.text()); };
    upDown.onClick = [&] { events.push_back("click " + std::to_string(upDown.position())); };

    edit.setText("9");
    EXPECT_EQ(upDown.position(), 5);
    upDown.setPosition(4);
    upDown.stepBy(+1);
    upDown.stepBy(+1);  // at the top: the edit keeps its text, the click still comes
    EXPECT_EQ(events, (std::vector<std::string>{"typed 9", "typed 4", "arrow 5", "click 5", "click 5"}));
}

TEST(UpDown, ItsEditShowsTheNumberItGivesOnceTheFocusLeavesOrAButtonIsPressed) {
    tk::Form form("Form");
    tk::Panel panel(&form, "Panel");
    tk::Edit edit(&panel, "Edit"), plain(&form, "Plain");
    tk::UpDown upDown(&panel, "UpDown", &edit);
    tk::Button ok(&form, "Ok");
    upDown.setRange(6, 20);
    upDown.setPosition(10);
    std::string readByOk;
    ok.onClick = [&] { readByOk = edit.text(); };
    const struct {
        const char* typed;
        bool byButton;
        const char* shows;
    } cases[] = {{"150", false, "20"}, {"3", false, "6"}, {"12", false, "12"}, {"x", false, "12"},
                 {"", false, "12"},    {"150", true, "20"}, {"-4", true, "6"}};
    for (const auto& c : cases) {
        edit.setText(c.typed);
        if (c.byButton) ok.press();
        else edit.leave();
        EXPECT_EQ(edit.text(), c.shows) << c.typed;
        if (c.byButton) {
            EXPECT_EQ(readByOk, c.shows) << c.typed;
        }
    }
    // An edit box without arrows keeps what was typed.
    plain.setText("150");
    plain.leave();
    ok.press();
    EXPECT_EQ(plain.text(), "150");
}

}  // namespace

TEST(LazyPicture, EachDensityIsDrawnOnceWhenFirstLookedAtAndSharedByCopies) {
    std::vector<int> drawnScales;
    const tk::LazyPicture lazy(3, 2, [&](int scale) {
        drawnScales.push_back(scale);
        return tk::Bitmap(3 * scale, 2 * scale, scale == 1 ? tk::clRed : tk::clGray);
    });
    tk::Image image(nullptr, "Image1"), copy(nullptr, "Image2");
    image.setPicture(lazy);
    copy.setPicture(image.picture());
    EXPECT_EQ(lazy.width(), 3);
    EXPECT_EQ(lazy.height(), 2);
    EXPECT_FALSE(lazy.drawn());

    EXPECT_EQ(image.picture().normal().pixel(2, 1), tk::clRed);
    EXPECT_EQ(copy.picture().normal().pixel(2, 1), tk::clRed);
    EXPECT_TRUE(lazy.drawn());
    // A screen of normal density never needs a larger drawing.
    EXPECT_EQ(drawnScales, std::vector<int>{1});

    EXPECT_EQ(copy.picture().at(3).width(), 9);
    EXPECT_EQ(image.picture().at(3).pixel(8, 5), tk::clGray);
    EXPECT_EQ(copy.picture(), image.picture());
    EXPECT_EQ(drawnScales, (std::vector<int>{1, 3}));

    // A picture already drawn has that drawing only; no picture at all has none.
    const tk::LazyPicture ready(tk::Bitmap(1, 1, tk::clRed));
    EXPECT_TRUE(ready.drawn());
    EXPECT_EQ(ready.at(2).width(), 1);
    EXPECT_TRUE(tk::Image(nullptr, "Image3").picture().empty());
}

// Shown at a ratio that is no whole number, a picture comes from the drawing of the next whole
// scale, scaled down to the pixels it takes; a whole ratio gives the drawing itself.
TEST(LazyPicture, APictureIsShownFromTheDrawingAtTheRatioRoundedUp) {
    std::vector<int> drawnScales;
    const tk::LazyPicture picture(10, 4, [&](int scale) {
        drawnScales.push_back(scale);
        tk::Bitmap b(10 * scale, 4 * scale, tk::clWhite);
        tk::Canvas(b).fillRect({0, 0, 5 * scale, 4 * scale}, tk::clMaroon);
        return b;
    });
    const struct {
        double ratio;
        int drawnAt, width, height;
    } cases[] = {{1.0, 1, 10, 4}, {1.25, 2, 13, 5}, {1.5, 2, 15, 6}, {2.0, 2, 20, 8}, {2.5, 3, 25, 10},
                 {1.5 * 2, 3, 30, 12}, {4.0, 4, 40, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(tk::LazyPicture::drawingScaleFor(c.ratio), c.drawnAt);
        const tk::Bitmap& shown = picture.shownAt(c.ratio);
        ASSERT_EQ(shown.width(), c.width);
        ASSERT_EQ(shown.height(), c.height);
        if (shown.width() == picture.at(c.drawnAt).width()) EXPECT_EQ(shown, picture.at(c.drawnAt));
        else EXPECT_EQ(shown, tk::resampleHermite(picture.at(c.drawnAt), c.width, c.height));
    }
    EXPECT_EQ(drawnScales, (std::vector<int>{1, 2, 3, 4}));
}

// Each edge is rounded on its own, halves up on either side of zero, so that controls that meet
// in the design still meet at 150 %.
TEST(Zoom, EdgesAreRoundedOnTheirOwnSoThatNeighboursStillMeet) {
    const tk::Zoom zoom{150};
    EXPECT_EQ(zoom.scaled(tk::Rect{1, 0, 3, 3}), (tk::Rect{2, 0, 5, 5}));
    EXPECT_EQ(zoom.scaled(tk::Rect{3, 0, 4, 3}), (tk::Rect{5, 0, 6, 5}));
    EXPECT_EQ(zoom.scaled(-1), -1);
    EXPECT_EQ(zoom.scaled(-3), -4);
    EXPECT_EQ(tk::Zoom{}.scaled(357), 357);
    EXPECT_EQ(tk::Zoom{400}.scaled(357), 1428);
}

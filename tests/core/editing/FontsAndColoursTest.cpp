// The font dialog, background colour, darker and lighter, and copying fonts and colours.
#include "EditingFixture.h"

namespace zettlix::test {
namespace {

// Checks the font dialog, the background-colour commands, the one-step darker/lighter shift and
// copying fonts and colours between notes against the fake editor's m_font, m_foreColor and
// m_backColor. Dialog answers come from the fixture's queues, and the presets those dialogs were
// shown are checked too. Some changes set the modified flag, others are saved straight into the
// note's properties (BackColor in Zettlix.inf), and the tests tell the two apart through
// state.modified and host.saves.
class FontsTest : public EditingFixture {
protected:
    FontsAndColours& fonts() { return editing.fonts(); }
    FakeNoteEditor& editor() { return view.editorWidget; }
};

// The dialog is preset from the editor's font and text colour. The chosen font, including italic
// and strikeout, and the chosen colour are applied and mark the note modified.
TEST_F(FontsTest, FontDialogIsPresetFromTheEditorAndAppliesTheChoice) {
    editor().m_font = FontSpec{"Arial", 10.0f, true, false, true, false};
    editor().m_foreColor = 0x0000FF;
    FontChoice chosen{FontSpec{"Courier New", 14.0f, false, true, false, true}, 0x00FF00};
    dialogs.fonts.push_back(chosen);

    fonts().PulSchriftWaehlen_Click();

    ASSERT_EQ(dialogs.fontPresets.size(), 1u);
    EXPECT_EQ(dialogs.fontPresets[0].font.name, "Arial");
    EXPECT_TRUE(dialogs.fontPresets[0].font.underline);
    EXPECT_EQ(dialogs.fontPresets[0].color, 0x0000FF);
    EXPECT_EQ(editor().m_font.name, "Courier New");
    EXPECT_TRUE(editor().m_font.italic);
    EXPECT_TRUE(editor().m_font.strikeout);
    EXPECT_EQ(editor().m_foreColor, 0x00FF00);
    EXPECT_TRUE(state.modified);
}

// The text colour that was not set here is still the system window-text constant.
TEST_F(FontsTest, CancelledFontDialogKeepsTheFont) {
    editor().m_font = FontSpec{"Arial", 36.0f, false, false, false, false};
    dialogs.fonts.push_back(std::nullopt);

    fonts().PulSchriftWaehlen_Click();

    EXPECT_EQ(editor().m_font.size, 36.0f);
    EXPECT_EQ(editor().m_foreColor, kSystemWindowText);
}

// Sizes are clamped: 30 becomes 25 and 2 becomes 4.
TEST_F(FontsTest, ChosenSizeStaysWithinFourToTwentyFive) {
    dialogs.fonts.push_back(FontChoice{FontSpec{"Arial", 30.0f}, 0});
    dialogs.fonts.push_back(FontChoice{FontSpec{"Arial", 2.0f}, 0});

    fonts().PulSchriftWaehlen_Click();
    const float large = editor().m_font.size;
    fonts().PulSchriftWaehlen_Click();

    EXPECT_EQ(large, 25.0f);
    EXPECT_EQ(editor().m_font.size, 4.0f);
}

// The colour is written as decimal, 0x00FFFF = 65535, into Zettlix.inf rather than marking the
// note modified. The slot mark timer is started once.
TEST_F(FontsTest, BackgroundColourIsSavedWithTheNote) {
    host.OptNotiz_Click(4);
    dialogs.colors.push_back(0x00FFFF);
    const int timerStarts = view.slotMarkTimerStarts;

    fonts().mnuBackCol_Click();

    EXPECT_EQ(editor().m_backColor, 0x00FFFF);
    EXPECT_FALSE(state.modified);
    EXPECT_NE(get("Zettlix.inf").find("BackColor=65535"), std::string::npos);
    EXPECT_EQ(view.slotMarkTimerStarts, timerStarts + 1);
}

// The dialog is preset with the current colour, and cancelling leaves that colour.
TEST_F(FontsTest, CancelledColourDialogKeepsTheColour) {
    editor().m_backColor = 0x123456;
    dialogs.colors.push_back(std::nullopt);

    fonts().mnuBackCol_Click();

    EXPECT_EQ(dialogs.colorPresets, std::vector<std::int32_t>{0x123456});
    EXPECT_EQ(editor().m_backColor, 0x123456);
}

// A system colour is compared by the colour it resolves to. Confirming white over kSystemWindow
// keeps the constant, while any other pick, or white over a plain colour, is stored as the literal
// value.
TEST_F(FontsTest, ConfirmingTheShownColourKeepsASystemColour) {
    struct Case {
        std::int32_t preset;
        std::int32_t picked;
        std::int32_t kept;
    };
    // The fake's system colours stand for white (window) and black (window text).
    const Case backCases[] = {
        {kSystemWindow, 0xFFFFFF, kSystemWindow},
        {kSystemWindow, 0xFEFEFE, 0xFEFEFE},
        {0x00FFFF, 0x00FFFF, 0x00FFFF},
        {0x00FFFF, 0xFFFFFF, 0xFFFFFF},
    };
    // The text colour follows the same rule through the font dialog.
    const Case foreCases[] = {
        {kSystemWindowText, 0x000000, kSystemWindowText},
        {kSystemWindowText, 0x000080, 0x000080},
    };

    for (const Case& c : backCases) {
        editor().m_backColor = c.preset;
        dialogs.colors.push_back(c.picked);
        fonts().mnuBackCol_Click();
        EXPECT_EQ(editor().m_backColor, c.kept) << c.picked;
    }
    for (const Case& c : foreCases) {
        editor().m_foreColor = c.preset;
        dialogs.fonts.push_back(FontChoice{FontSpec{}, c.picked});
        fonts().PulSchriftWaehlen_Click();
        EXPECT_EQ(editor().m_foreColor, c.kept) << c.picked;
    }
}

// An index of 0 steps darker and 1 steps lighter. The expected value is the background colour
// afterwards.
struct ShiftCase {
    const char* name;
    std::int32_t color;
    int index;
    std::int32_t expected;
};

class DarkerLighter : public EditingFixture, public ::testing::WithParamInterface<ShiftCase> {};

// A step changes every byte of the colour by one. If any byte is already at 0 (darker) or 0xFF
// (lighter), the colour stays the same as a whole.
TEST_P(DarkerLighter, MovesEveryChannelByOneOrNothing) {
    const ShiftCase& c = GetParam();
    view.editorWidget.m_backColor = c.color;

    editing.fonts().mnuBackColDif_Click(c.index);

    EXPECT_EQ(view.editorWidget.m_backColor, c.expected);
    // A change shows up either as the modified flag or as a save, and only when the colour
    // actually changed.
    EXPECT_EQ(state.modified || host.saves > 0, c.expected != c.color);
}

// Each byte of 0x102030 moves by one, giving 0x0F1F2F or 0x112131. In 0x808000 the lowest byte is
// 0, so darker leaves all three bytes. kSystemWindow resolves to white, so darker gives 0xFEFEFE,
// and lighter keeps the constant.
INSTANTIATE_TEST_SUITE_P(
    Cases, DarkerLighter,
    ::testing::Values(ShiftCase{"Darker", 0x102030, 0, 0x0F1F2F},
                      ShiftCase{"Lighter", 0x102030, 1, 0x112131},
                      ShiftCase{"WhiteCannotGetLighter", 0xFFFFFF, 1, 0xFFFFFF},
                      ShiftCase{"BlackCannotGetDarker", 0x000000, 0, 0x000000},
                      ShiftCase{"RedZeroCannotGetDarker", 0x808000, 0, 0x808000},
                      // A system colour is stepped from the colour it stands for (white).
                      ShiftCase{"SystemWindowDarker", kSystemWindow, 0, 0xFEFEFE},
                      ShiftCase{"SystemWindowLighter", kSystemWindow, 1, kSystemWindow}),
    [](const auto& info) { return std::string(info.param.name); });

// Before any copy, pasting sets Courier New 12, neither bold, italic nor underlined, and the two
// system colours, then saves once.
TEST_F(FontsTest, PasteBeforeAnyCopyGivesTheStartValues) {
    editor().m_font = FontSpec{"Arial", 8.0f, true, true, true, true};
    editor().m_foreColor = 0x0000FF;
    editor().m_backColor = 0x00FFFF;

    fonts().PulFontEinfuegen_Click();

    EXPECT_EQ(editor().m_font.name, "Courier New");
    EXPECT_EQ(editor().m_font.size, 12.0f);
    EXPECT_FALSE(editor().m_font.bold);
    EXPECT_FALSE(editor().m_font.italic);
    EXPECT_FALSE(editor().m_font.underline);
    EXPECT_TRUE(editor().m_font.strikeout); // never copied
    EXPECT_EQ(editor().m_foreColor, kSystemWindowText);
    EXPECT_EQ(editor().m_backColor, kSystemWindow);
    EXPECT_EQ(host.saves, 1);
}

// Copying fills state.fontMemo without marking the note modified, and strikeout is stored as
// false. Note 9 has no stored properties, so opening it applies the memo.
TEST_F(FontsTest, CopiedFontAndColoursGoToAnotherNoteAndBecomeTheDefaults) {
    editor().m_font = FontSpec{"Arial", 9.75f, true, true, false, true};
    editor().m_foreColor = 0x0000FF;
    editor().m_backColor = 0x00FFFF;

    fonts().PulFontKopieren_Click();
    const bool modifiedByCopy = state.modified;
    host.OptNotiz_Click(9); // no properties stored: takes FontMemo's

    EXPECT_FALSE(modifiedByCopy);
    EXPECT_FALSE(state.fontMemo.font.strikeout);
    EXPECT_EQ(editor().m_font.name, "Arial");
    EXPECT_EQ(editor().m_font.size, 9.75f);
    EXPECT_TRUE(editor().m_font.bold);
    EXPECT_EQ(editor().m_foreColor, 0x0000FF);
    EXPECT_EQ(editor().m_backColor, 0x00FFFF);
}

} // namespace
} // namespace zettlix::test

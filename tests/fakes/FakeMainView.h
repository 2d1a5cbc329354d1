// A main window held in memory for core tests: the note editor and every widget call of
// MainView, recorded so that tests can check what the logic showed.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/MainView.h"

namespace zettlix::test {

// The active editor: a MemoryEditField with font, colours and the widget's input limits.
class FakeNoteEditor final : public NoteEditor {
public:
    MemoryEditField field;
    FontSpec m_font;
    std::int32_t m_foreColor = kSystemWindowText;
    std::int32_t m_backColor = kSystemWindow;
    bool m_readOnly = false;
    int m_maxLength = 0; // 0: no limit set yet
    std::vector<int> maxLengthHistory;
    std::vector<bool> readOnlyHistory;
    // Runs after every change of the text, as the editor's Change event does (Text_Change).
    std::function<void()> onChange;

    std::string text() const override { return field.text(); }
    void setText(const std::string& text) override;
    int selStart() const override { return field.selStart(); }
    void setSelStart(int start) override { field.setSelStart(start); }
    int selLength() const override { return field.selLength(); }
    void setSelLength(int length) override { field.setSelLength(length); }
    void setFocus() override { field.setFocus(); }
    int focusCount() const { return field.m_focusCount; }

    FontSpec font() const override { return m_font; }
    void setFont(const FontSpec& font) override { m_font = font; }
    std::int32_t foreColor() const override { return m_foreColor; }
    void setForeColor(std::int32_t color) override { m_foreColor = color; }
    std::int32_t backColor() const override { return m_backColor; }
    void setBackColor(std::int32_t color) override { m_backColor = color; }
    void setReadOnly(bool readOnly) override;
    void setMaxLength(int characters) override;

    // Typing or pasting: replaces the marked part at the caret the way the widget would, so
    // a read-only editor refuses it and the length limit cuts it. Returns what was accepted.
    std::string userTypes(const std::string& input);
};

struct SlotState {
    std::string caption;
    std::int32_t foreColor = 0;
    std::int32_t backColor = kSystemButtonFace;
    bool visible = true;
    double top = 0;
};

class FakeMainView final : public MainView {
public:
    FakeNoteEditor editorWidget;
    int chosenEditor = -1;
    std::string caption;
    std::string info;
    std::string status;
    std::vector<std::string> statusHistory;
    std::array<SlotState, 51> slotStates{}; // 1..50
    int selectedSlot = 0;
    double slotHeightValue = 300;
    int scroll = 1;
    int slotMarkTimerStarts = 0;
    std::map<std::string, bool> menuEnabled;
    std::map<std::string, bool> menuVisible;
    std::map<std::string, std::string> menuCaptions;
    std::map<std::string, bool> toolbarEnabled;
    Rect window{0, 0, 9600, 7200};
    WindowState state = WindowState::Normal;
    double screenW = 19200;
    double screenH = 14400;
    double innerW = 9480;
    double innerH = 6300;
    Rect frame{0, 0, 2000, 5000};
    double scrollBarWidth = 0;
    Rect editorRect;
    double infoLeft = 0;
    double infoWidth = 0;
    int processEventsCount = 0;
    bool ended = false;

    NoteEditor& editor() override { return editorWidget; }
    void chooseEditor(int index) override { chosenEditor = index; }

    void setCaption(const std::string& text) override { caption = text; }
    void setInfo(const std::string& text) override { info = text; }
    void setStatus(const std::string& text) override;
    // Status bar panels other than "Status": text and tooltip by key, and how often each was
    // set (a refresh that changes nothing must not touch the panel).
    struct Panel {
        std::string text;
        std::string tooltip;
        int sets = 0;
    };
    std::map<std::string, Panel> panels;
    void setPanel(const std::string& key, const std::string& text,
                  const std::string& tooltip) override;
    std::string panelText(const std::string& key) const override;

    std::string slotCaption(int index) const override;
    void setSlotCaption(int index, const std::string& text) override;
    void selectSlot(int index) override { selectedSlot = index; }
    void setSlotColors(int index, std::int32_t fore, std::int32_t back) override;
    void placeSlot(int index, bool visible, double top) override;
    double slotHeight() const override { return slotHeightValue; }
    int scrollValue() const override { return scroll; }
    void setScrollValue(int value) override { scroll = value; }
    void startSlotMarkTimer() override { ++slotMarkTimerStarts; }

    void setMenuEnabled(const std::string& name, bool enabled) override {
        menuEnabled[name] = enabled;
    }
    void setMenuVisible(const std::string& name, bool visible) override {
        menuVisible[name] = visible;
    }
    bool menuAvailable(const std::string& name) const override {
        const auto enabled = menuEnabled.find(name);
        const auto visible = menuVisible.find(name);
        return (enabled == menuEnabled.end() || enabled->second) &&
               (visible == menuVisible.end() || visible->second);
    }
    void setMenuCaption(const std::string& name, const std::string& text) override {
        menuCaptions[name] = text;
    }
    void setToolbarButtonEnabled(const std::string& key, bool enabled) override {
        toolbarEnabled[key] = enabled;
    }

    Rect windowRect() const override { return window; }
    void setWindowRect(const Rect& rect) override { window = rect; }
    WindowState windowState() const override { return state; }
    void setWindowState(WindowState s) override { state = s; }
    double screenWidth() const override { return screenW; }
    double screenHeight() const override { return screenH; }
    double innerWidth() const override { return innerW; }
    double innerHeight() const override { return innerH; }
    Rect frameRect() const override { return frame; }
    void setFrameSize(double width, double height) override {
        frame.width = width;
        frame.height = height;
    }
    void setScrollBarWidth(double width) override { scrollBarWidth = width; }
    void setEditorRect(const Rect& rect) override { editorRect = rect; }
    void setInfoGeometry(double left, double width) override {
        infoLeft = left;
        infoWidth = width;
    }
    void processEvents() override { ++processEventsCount; }
    void endProcess() override { ended = true; }
};

} // namespace zettlix::test

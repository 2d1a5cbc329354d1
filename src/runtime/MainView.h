// What the main window's logic needs of its widgets. The Qt main window implements it; tests
// use a fake. Geometry is in twips, colours in the 0x00BBGGRR / system colour form, text in
// Windows-1252.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/EditField.h"
#include "runtime/MainState.h"

namespace zettlix {

// The active note editor (`Text` at the active index).
class NoteEditor : public EditField {
public:
    virtual FontSpec font() const = 0;
    virtual void setFont(const FontSpec& font) = 0;
    virtual std::int32_t foreColor() const = 0;
    virtual void setForeColor(std::int32_t color) = 0;
    virtual std::int32_t backColor() const = 0;
    virtual void setBackColor(std::int32_t color) = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    // Input that would make the text longer than this many characters (CR LF counting two) is
    // refused by the widget, which then reports it through Main's overflow handler.
    virtual void setMaxLength(int characters) = 0;
};

enum class WindowState { Normal, Minimized, Maximized };

struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

class MainView {
public:
    virtual ~MainView() = default;

    virtual NoteEditor& editor() = 0; // the active editor
    // Shows the active editor and hides the other (start-up, by "WordWrap").
    virtual void chooseEditor(int index) = 0;

    virtual void setCaption(const std::string& caption) = 0;  // window title
    virtual void setInfo(const std::string& text) = 0;        // BezInfo
    virtual void setStatus(const std::string& text) = 0;      // panel "Status", painted at once
    // Any status bar panel by key ("Position", "Unsaved", "Datum", "Zeit"), with its tooltip,
    // and the text it shows. The defaults only keep the "Status" panel working until a window
    // implements the others.
    virtual void setPanel(const std::string& key, const std::string& text,
                          const std::string& tooltip) {
        (void)tooltip;
        if (key == "Status") setStatus(text);
    }
    virtual std::string panelText(const std::string& key) const {
        (void)key;
        return {};
    }

    // Note slots 1..50.
    virtual std::string slotCaption(int index) const = 0;
    virtual void setSlotCaption(int index, const std::string& caption) = 0;
    // Marks the slot as the selected option without running the click handling.
    virtual void selectSlot(int index) = 0;
    virtual void setSlotColors(int index, std::int32_t fore, std::int32_t back) = 0;
    virtual void placeSlot(int index, bool visible, double top) = 0;
    virtual double slotHeight() const = 0;
    virtual int scrollValue() const = 0; // LaufNotizAtTop.Value
    virtual void setScrollValue(int value) = 0;
    virtual void startSlotMarkTimer() = 0; // zeitBelegung, one shot of 100 ms

    // Menus and toolbar, by control name and button key.
    virtual void setMenuEnabled(const std::string& name, bool enabled) = 0;
    virtual void setMenuVisible(const std::string& name, bool visible) = 0;
    virtual void setMenuCaption(const std::string& name, const std::string& caption) = 0;
    // Whether the menu, submenu or entry of that name is enabled and visible itself (its
    // parents aside).
    virtual bool menuAvailable(const std::string& name) const {
        (void)name;
        return true;
    }
    virtual void setToolbarButtonEnabled(const std::string& key, bool enabled) = 0;

    // Window geometry and layout.
    virtual Rect windowRect() const = 0; // outer rectangle
    virtual void setWindowRect(const Rect& rect) = 0;
    virtual WindowState windowState() const = 0;
    virtual void setWindowState(WindowState state) = 0;
    virtual double screenWidth() const = 0;
    virtual double screenHeight() const = 0;
    virtual double innerWidth() const = 0;  // client area
    virtual double innerHeight() const = 0;
    virtual Rect frameRect() const = 0; // Rahmen
    virtual void setFrameSize(double width, double height) = 0;
    virtual void setScrollBarWidth(double width) = 0;
    virtual void setEditorRect(const Rect& rect) = 0;
    virtual void setInfoGeometry(double left, double width) = 0;
    virtual void processEvents() = 0;

    virtual void endProcess() = 0; // after the shut-down sequence
};

} // namespace zettlix

// The main window's widgets: menu bar, toolbar, status bar, the slot column and the two note
// editors. Implements MainView for `Main` and forwards every event to its handler.
#pragma once

#include <QHash>
#include <QMainWindow>

#include <array>
#include <functional>
#include <optional>

#include "runtime/MainView.h"
#include "runtime/WindowPlacement.h"
#include "shell/qt/NoteTextEdit.h"

class QAction;
class QFrame;
class QLabel;
class QRadioButton;
class QScrollBar;
class QTimer;
class QWheelEvent;

namespace zettlix {

class Main;
struct MenuEntry;

class MainWindow final : public QMainWindow, public MainView {
    Q_OBJECT
public:
    // Designed geometry in twips.
    static constexpr double kDesignWidth = 10800;
    static constexpr double kDesignHeight = 8100;
    static constexpr double kSlotHeight = 300;
    static constexpr double kMargin = 120;
    static constexpr double kFrameTop = 480;
    static constexpr double kTopRowHeight = 285;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Connects the widgets' events to the logic; nothing is forwarded before.
    void attach(Main& main);
    // What ends the process after the shut-down sequence (tests replace it).
    void setEndHandler(std::function<void()> handler) { m_end = std::move(handler); }

    // Widgets by control name or key, for the application and the tests.
    QAction* action(const QString& name) const { return m_actions.value(name, nullptr); }
    QAction* toolbarAction(const QString& key) const { return m_toolActions.value(key, nullptr); }
    QLabel* panel(const QString& key) const { return m_panels.value(key, nullptr); }
    QRadioButton* slotButton(int index) const;
    NoteTextEdit* editorWidget(int index) const { return m_text[index == 0 ? 0 : 1]; }
    NoteTextEdit* activeEditorWidget() const { return m_text[m_active]; }
    QScrollBar* slotScrollBar() const { return m_scroll; }

    // MainView
    NoteEditor& editor() override { return *m_editors[m_active]; }
    void chooseEditor(int index) override;
    void setCaption(const std::string& caption) override;
    void setInfo(const std::string& text) override;
    void setStatus(const std::string& text) override;
    void setPanel(const std::string& key, const std::string& text,
                  const std::string& tooltip) override;
    std::string panelText(const std::string& key) const override;
    std::string slotCaption(int index) const override;
    void setSlotCaption(int index, const std::string& caption) override;
    void selectSlot(int index) override;
    void setSlotColors(int index, std::int32_t fore, std::int32_t back) override;
    void placeSlot(int index, bool visible, double top) override;
    double slotHeight() const override;
    int scrollValue() const override;
    void setScrollValue(int value) override;
    void startSlotMarkTimer() override;
    void setMenuEnabled(const std::string& name, bool enabled) override;
    void setMenuVisible(const std::string& name, bool visible) override;
    void setMenuCaption(const std::string& name, const std::string& caption) override;
    void setToolbarButtonEnabled(const std::string& key, bool enabled) override;
    Rect windowRect() const override;
    void setWindowRect(const Rect& rect) override;
    WindowState windowState() const override;
    void setWindowState(WindowState state) override;
    double screenWidth() const override;
    double screenHeight() const override;
    double innerWidth() const override;
    double innerHeight() const override;
    Rect frameRect() const override;
    void setFrameSize(double width, double height) override;
    void setScrollBarWidth(double width) override;
    void setEditorRect(const Rect& rect) override;
    void setInfoGeometry(double left, double width) override;
    void processEvents() override;
    void endProcess() override;

    // Twips and pixels at this window's logical resolution.
    double toTwipsX(double pixels) const;
    double toTwipsY(double pixels) const;
    int toPixelsX(double twips) const;
    int toPixelsY(double twips) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void addEntries(QWidget* menu, const std::vector<MenuEntry>& entries);
    void buildToolbar();
    void buildStatusBar();
    void buildWorkArea();
    bool claimsShortcut(const QKeySequence& keys);
    QSize frameExtra() const;
    void applyFramedSize();
    void buildWindowKeys();
    void slotColumnWheel(const QWheelEvent* event);

    Main* m_main = nullptr;
    std::function<void()> m_end;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QAction*> m_toolActions;
    QHash<QString, QLabel*> m_panels;
    QWidget* m_central = nullptr;
    QScrollBar* m_scroll = nullptr;
    QFrame* m_frame = nullptr;
    QLabel* m_info = nullptr;
    std::array<QRadioButton*, 51> m_slots{};
    std::array<NoteTextEdit*, 2> m_text{};
    std::array<std::unique_ptr<QtNoteEditor>, 2> m_editors;
    int m_active = 0;
    QTimer* m_markTimer = nullptr;
    QTimer* m_infoTimer = nullptr; // ZeitInfo
    QTimer* m_saveTimer = nullptr; // Zeit
    bool m_shown = false;
    int m_wheelRest = 0; // wheel turn below one notch, kept for the next event
    // An outer size asked for before the window manager framed the window.
    Z_Alles::OuterSizeRequest m_outerSize;
};

} // namespace zettlix

// The load/save file dialog `File`: picking a notebook file of the program directory to open,
// or naming one to create.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Context.h"

namespace zettlix {

// What the dialog's logic needs of its window. Text is Windows-1252; line breaks are CR LF.
class FileView {
public:
    virtual ~FileView() = default;
    virtual void setCaption(const std::string& caption) = 0;
    // Bezeichnung. Setting it does not run Bezeichnung_Change.
    virtual std::string name() const = 0;
    virtual void setName(const std::string& name) = 0;
    // Save mode: an editable field with the text cursor. Load mode: the arrow pointer, and
    // the field passes the focus on (Bezeichnung_GotFocus).
    virtual void setNameEditable(bool editable) = 0;
    virtual void setNameMaxLength(int characters) = 0;
    virtual void setOkVisible(bool visible) = 0;
    virtual void setOkEnabled(bool enabled) = 0;
    // The menu entry "&Auswählen".
    virtual void setSelectVisible(bool visible) = 0;
    virtual void setSelectEnabled(bool enabled) = 0;
    // Datei1: the names listed; highlighting by code does not run Datei1_Click.
    virtual void setEntries(const std::vector<std::string>& names) = 0;
    virtual int highlighted() const = 0; // -1 when none
    virtual void highlight(int index) = 0;  // -1 removes the highlight
    virtual void focusList() = 0;
    virtual void setHinweise(const std::string& text) = 0; // BezHinweise
    virtual void setInfo(const std::string& text) = 0;     // BezInfo
    virtual void showMenu() = 0;                            // "&Datei" at the pointer
    virtual void hideDialog() = 0;                          // ends the modal run
    virtual void processEvents() = 0;
};

// What the dialog hands back on OK.
struct FileChoice {
    std::filesystem::path path; // directory, name and extension
    std::string name;           // Windows-1252, no directory or extension
};

class File {
public:
    enum class Mode { Laden, Speichern };

    static constexpr int kMaxNameLength = 255;

    File(const Context& ctx, FileView& view, bool readOnly);

    // The fields the caller sets before showing the dialog.
    void setMode(Mode mode) { m_mode = mode; }
    void setKuerzel(std::string extension) { m_kuerzel = std::move(extension); }
    void setAusschluss(std::string excluded) { m_ausschluss = std::move(excluded); }
    void setDirectory(std::filesystem::path dir) { m_dir = std::move(dir); }
    void setBezeichnung(const std::string& name);

    // A name as the name field takes it: the characters " *?\.,;:|^´`", "/" and NUL become
    // "_", and it ends after 255 characters.
    static std::string cleanName(std::string_view name);

    void Form_Load();
    // Applies the mode; the window calls it whenever it is shown.
    void Form_Paint();
    void Datei1_Click();
    void Datei1_LostFocus();
    void Datei1_DblClick();
    void Datei1_MouseUp(int button); // button 2 is the right one
    // The name field's text changed by typing or pasting: cleans it and enables OK.
    void Bezeichnung_Change();
    void Bezeichnung_GotFocus();
    void befOk_Click(); // "&Ok" and "&Auswählen"
    void befAbbruch_Click(); // "&Abbrechen" (button and menu entry)
    // The close box acts as "&Abbrechen".
    void Form_QueryUnload();

    std::optional<FileChoice> result() const { return m_result; }

    Mode mode() const { return m_mode; }
    const std::string& kuerzel() const { return m_kuerzel; }
    const std::filesystem::path& directory() const { return m_dir; }
    const std::vector<std::filesystem::path>& files() const { return m_files; }
    bool okVisible() const { return m_okVisible; }
    bool okEnabled() const { return m_okEnabled; }
    bool selectVisible() const { return m_selectVisible; }
    bool selectEnabled() const { return m_selectEnabled; }

private:
    void readList();
    bool isExcluded(const std::filesystem::path& fileName) const;
    void refuseExcluded();
    void setOk(bool visible, bool enabled);
    void setSelect(bool visible, bool enabled);
    void enableForName(const std::string& name);
    std::string hinweise(const std::filesystem::path& file) const;
    std::string description(const std::filesystem::path& file) const;

    const Context& m_ctx;
    FileView& m_view;
    bool m_readOnly;
    Mode m_mode = Mode::Laden;
    std::string m_kuerzel;
    std::string m_ausschluss;
    std::filesystem::path m_dir;
    std::vector<std::filesystem::path> m_files;
    bool m_okVisible = true;
    bool m_okEnabled = false;
    bool m_selectVisible = true;
    bool m_selectEnabled = false;
    std::optional<FileChoice> m_result;
};

// "1.234.567": the number with the regional grouping, nothing for 0 (the form "#,###").
std::string groupedNumber(const RegionalFormat& regional, long long value);

} // namespace zettlix

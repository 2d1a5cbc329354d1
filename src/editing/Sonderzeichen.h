// The special-characters dialog `Sonderzeichen`: choosing a character set, collecting
// characters from its list, and closing with "&Einfügen" or "&Abbrechen".
#pragma once

#include <string>
#include <vector>

namespace zettlix {

// What the dialog's logic needs of its window. Text is Windows-1252.
class SonderzeichenView {
public:
    virtual ~SonderzeichenView() = default;
    // ComboSatz: the names shown; selecting by code does not run ComboSatz_Click.
    virtual void setSetNames(const std::vector<std::string>& names) = 0;
    virtual int selectedSet() const = 0; // -1 when none
    virtual void selectSet(int index) = 0;
    // Liste: one line per character.
    virtual void setLines(const std::vector<std::string>& lines) = 0;
    virtual int selectedLine() const = 0; // -1 when none
    virtual void selectLine(int index) = 0;
    virtual void focusList() = 0;
    // Text: the collected characters; setting it puts its caret at the end.
    virtual std::string collected() const = 0;
    virtual void setCollected(const std::string& text) = 0;
    virtual void hideDialog() = 0; // ends the modal run
};

class Sonderzeichen {
public:
    // "Sonderzeichen einfügen", Windows-1252.
    static std::string caption();

    explicit Sonderzeichen(SonderzeichenView& view);

    // The entries of ComboSatz: name padded to 12, 29 blanks, ";" and the set's characters.
    static const std::vector<std::string>& setEntries();
    // The characters of entry i (what follows " ;").
    static std::string setCharacters(const std::string& entry);

    void Form_Load();
    void ComboSatz_Click();
    void befKopieren_Click();
    void befLoeschen_Click();
    void BefOk_Click();
    void befAbbruch_Click();
    void Liste_DblClick();
    // Returns the key code that goes on to the list: Enter and Space collect and are swallowed.
    int Liste_KeyPress(int keyAscii);
    // The close box: treated as "&Abbrechen"; returns true, the window must stay (hidden).
    bool Form_QueryUnload();

    // What the dialog hands back when it closes: empty after "&Abbrechen".
    std::string result() const { return m_view.collected(); }
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    SonderzeichenView& m_view;
    std::vector<std::string> m_lines;
};

} // namespace zettlix

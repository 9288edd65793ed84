#pragma once

#include <QPoint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/parser_declarations.h"
#include "shell/product_settings.h"
#include "views/plot_window.h"

class QAction;
class QImage;
class QLabel;
class QMenu;
class QPrinter;
class QStatusBar;
class TFunktion;

// The rubber band's fixed corner and the corner that follows the cursor, in image pixels.
// BandEnd follows the cursor over the plot also when no band is drawn.
extern QPoint BandStart;
extern QPoint BandEnd;

// The main window: the large plot window of the document, its menus, the cursor read-out
// in the status bar, rubber-band zoom, the double-click pick, dropped files, and the plot
// as a bitmap saved, copied or printed.
class TMainForm : public TGenericForm {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The document's shared declarations, made afresh for each main window.
    TParserDeclarations& ParserDeclarations1;
    // The valid functions still in the document, in FunctionList order.
    std::vector<std::shared_ptr<TFunktion>> Valid_Functions_list;

    // Main menu.
    QMenu* Datei1;
    QAction* Neu1;
    QAction* ffnen1;         // File > "&Open" (German "Öffnen")
    QAction* SpeichernAls1;  // Save
    QAction* Speichern1;     // Save As
    QAction* CopytoClipboard1;
    QAction* SaveasBitmap2;
    QAction* Drucken1;
    QAction* Plotter1;
    QAction* Beenden1;
    QMenu* Bearbeiten1;
    QAction* Funktion1;
    QAction* Settings1;
    QAction* ZoomPosition1;
    QAction* Dependencies1;
    QAction* Graphs2;
    QMenu* Options1;
    QAction* ShowHint1;
    QAction* Preferences1;
    QMenu* Help1;
    QAction* Help2;
    QAction* CurveWorkshopOnline1;
    QAction* FormulaKitInfo1;
    QAction* About1;
    // The plot's popup menu.
    QMenu* PopupMenu1;  // the plot's context menu
    QAction* UnZoom1;
    QAction* Zoom1;
    QAction* Switchtozoom1;
    QAction* GlobalView1;
    QAction* ReferenceView1;
    QAction* UserView1;
    // The status bar and its read-out labels.
    QStatusBar* StatusBar1;  // the status line
    QLabel* Label1;          // "(x, y)"
    QLabel* lbx2;            // the x and y values
    QLabel* Label6;          // "(r, "
    QLabel* label9;          // "φ)"
    QLabel* Label2;          // the polar values

    // Set-up after the start configuration has been read.
    void init();

    // The document's changed mark.
    bool FileChanged() const;
    // Shows the document's name in the caption, with a mark while it has unsaved changes.
    void SetFileChanged(bool value);
    // Marks the document when the view Save would write differs from the one it last wrote
    // or read: ranges, grid type, view mode and animation speed are the user's choices too.
    // Nothing is marked before the start-up takes the first view as saved.
    void MarkViewChange();
    void TakeViewAsSaved();
    // Refills the function editor's selection list and Valid_Functions_list.
    void Aktualisiere_Auswahlliste();
    // Chooses and reads the configuration at start.
    void loadprefs();
    // The application's help hook: opens the help file; the platform's own help is not wanted.
    bool Hilfe(unsigned short Command, long long Data, bool& CallHelp);

    void Image1DblClick() override;
    void Image1MouseDown(QMouseEvent& event) override;
    void Image1MouseMove(QMouseEvent& event) override;
    void Image1MouseUp(QMouseEvent& event) override;
    void Image1MouseLeave() override;

    // One or two dropped files: a function file, a configuration file, or one of each.
    void DropFiles(const std::vector<std::string>& names);
    // The plot as a bitmap, handed on by the menu item that asked: saved to the file
    // chosen, put on the clipboard or printed.
    void ExportImage(QObject* Sender);
    // The bitmap on one page of the printer, below the title line.
    bool PrintBitmap(const QImage& bitmap, const std::string& title);
    // The printer PrintBitmap prints on; the print dialog sets it up.
    QPrinter& Printer();

    // Document commands; question 100 guards the changes of the open document.
    void Neu1Click();
    void ffnen1Click();
    void SpeichernAls1Click();
    void Speichern1Click();
    void Beenden1Click();
    void SaveasBitmap2Click();
    void Drucken1Click();
    void Help2Click();

    // The popup's UnZoom and Zoom: the overview window's left and right arrow steps.
    void UnZoom1Click();
    void Zoom1Click();
    void Switchtozoom1Click();
    void SetViewMode(TScale mode);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void CreateMenus();
    void CreatePopupMenu();
    void CreateStatusBar();
    void Bearbeiten1Popup();
    void PopupMenu1Popup();
    // Question 100 while the document has changes; false when the user cancelled, or
    // chose to save and then did not.
    bool ChangesSettled();
    void SetReadoutTexts(const std::string& text);
    // The band's rectangle, drawn in not-xor so that drawing it again erases it.
    void DrawBand();
    // False when question 100 kept the open document.
    bool ReadDroppedFiles(const std::string& functionFile, const std::string& configFile);

    // The view's lines as the file last opened or saved holds them (SetFileChanged(false)).
    std::optional<std::vector<std::string>> savedView_;
    std::string bitmapFileName_;  // chosen in the bitmap save dialog
    bool bandActive_ = false;
    std::unique_ptr<QPrinter> printer_;
};

extern TMainForm* MainForm;

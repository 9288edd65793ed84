#pragma once

#include <QRect>
#include <QWidget>
#include <string>

class QAction;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QStatusBar;
class QToolButton;
class TFktItem;

// The text of an item's legend entry: its function's left side, both for a parametric
// item, and the input text of an implicit item.
std::string LegendText(const TFktItem& item);

// The legend: one entry per shown and valid plot item with its colour, the mark of the
// active item and of the reference curve. Its commands save the current item's value table,
// make an entry the reference curve and show the current item's function information.
class TLegendeForm : public QWidget {
    Q_OBJECT

public:
    explicit TLegendeForm(QWidget* parent = nullptr);
    ~TLegendeForm() override;

    QWidget* Panel1;  // top bar
    QToolButton* ontop;
    QToolButton* SpeedButton1;  // help
    QListWidget* Displayliste;
    QStatusBar* StatusBar1;  // the status line
    QLabel* StatusBar1Panel;
    QMenu* PopupMenu1;  // the legend's context menu
    QAction* SavetoFile1;
    QAction* Referenzkurve1;
    QAction* Funktionsinfo1;

    // Placement at start from the stored layout: bounds, stay-on-top, visibility.
    void init(const QRect& bounds, bool down, bool visible);
    // Rebuilds the entries from ItemList and copies them to the grid-settings window's
    // reference chooser, which selects the reference curve's entry.
    void RefreshLegend();
    // Paints the entries again, for marks that changed on their items.
    void RepaintList();

    // The shared stay-on-top handler of every tool window: the window of the button
    // stays on top while the button is down.

    // The entry's item, or null when the row has none or its item left the document.
    TFktItem* EntryItem(int row) const;

    void DisplaylisteClick();
    void DisplaylisteDblClick();
    void DisplaylisteMouseMove(const QPoint& at);
    bool DisplaylisteKeyDown(const QKeyEvent& key);
    // Opens the context menu at the point of the window for the entry under it.
    void PopupMenu1Popup(const QPoint& at);
    void SavetoFile1Click();
    void Referenzkurve1Click();
    void Funktionsinfo1Click();
    void SpeedButton1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void SetStatusText(const QString& text);
};

extern TLegendeForm* LegendeForm;

#pragma once

#include "store/Recordset.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class Dialogs;
class QLabel;
class QPushButton;

/// A control bound to one field: the data control fills it from the current row and
/// asks it, before another row becomes current, whether the user changed it.
class BoundControl
{
public:
    virtual ~BoundControl() = default;
    virtual void fill(const QVariant &value) = 0; // Null arrives as an invalid QVariant
    virtual bool isChanged() const = 0; // changed since it was last filled
    virtual QVariant value() const = 0;
};

/// The data control: opens a table of the record store, keeps its recordset,
/// fills the bound controls and shows its navigation bar (first, previous, next, last
/// around the caption "<< Navigation >>"). Visible or hidden like any widget.
class DataControl : public QWidget, private RecordsetObserver
{
    Q_OBJECT
public:
    explicit DataControl(Dialogs &dialogs, QWidget *parent = nullptr);
    ~DataControl() override;

    /// DatabaseName and RecordSource. Opens the file read-write, never creating it,
    /// checks the table and the bound fields, and makes the first row current. On any
    /// failure shows the engine's message (OK button, title "Quorvena") and stays closed,
    /// with the bound controls empty.
    void open(const QString &databaseName, const QString &recordSource);
    bool isOpen() const;

    /// The recordset; throws StoreError when the store could not be opened.
    Recordset &recordset();

    /// Binds a control to a field; the data control does not own it. Bind before open(),
    /// which checks the fields; a control bound to an open data control is filled at once.
    void bind(const QString &fieldName, BoundControl *control);
    /// Binds a control that the data control keeps, e.g. `std::make_unique<LineEditBinding>(box)`.
    void bind(const QString &fieldName, std::unique_ptr<BoundControl> control);

    /// Seeks on field `fieldName` compare text keys exactly, letter case included, in the
    /// recordset of every opening (Recordset::compareKeysExactly). Name it before open().
    void compareKeysExactly(const QString &fieldName);

    /// The window's unloading: stores the changed bound values into the current row and
    /// closes. A failing store shows the engine's message.
    void unload();

    /// Saves changed bound values, reopens the table: no index, NoMatch false, first row current.
    void Refresh();
    /// The save-the-current-row operation: stores the bound controls' changed values,
    /// and values set by name after Edit, into the current row, which stays current.
    void UpdateRecord();

signals:
    /// After a row becomes current: on opening, any move, Seek, Bookmark, Refresh.
    void Reposition();

private:
    struct Binding
    {
        QString fieldName;
        BoundControl *control;
    };

    FieldValues changedValues() override;
    void positioned(bool rowCurrent) override;
    void fillBoundControls(bool rowCurrent);
    void showFailure(const StoreError &failure);
    /// A navigation bar button: a failing move shows the engine's message; past either
    /// end the bar stays on the end row.
    void moveByBar(const std::function<void(Recordset &)> &move);

    void createBar();
    void connectBar();

    Dialogs &m_dialogs;
    std::unique_ptr<Recordset> m_recordset;
    QString m_closedMessage;
    std::vector<Binding> m_bindings;
    QStringList m_exactKeyFields;
    std::vector<std::unique_ptr<BoundControl>> m_ownedControls;

    QPushButton *m_firstButton = nullptr;
    QPushButton *m_previousButton = nullptr;
    QPushButton *m_nextButton = nullptr;
    QPushButton *m_lastButton = nullptr;
    QLabel *m_caption = nullptr;
};

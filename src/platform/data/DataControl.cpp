/*
 * Builds a navigation bar over a Recordset: four ArrowButtons and a caption in an edge-to-edge
 * row, painted in fixed greys. open() checks every bound field and exact-key field on the new set
 * before keeping it, then observes it. Each position change refills the bound controls and emits
 * Reposition when a row is current. Bar moves go through moveByBar, which ignores a closed or
 * empty set and shows store failures in a warning box. unload() saves before dropping the set.
 */
#include "platform/data/DataControl.h"

#include "platform/Dialogs.h"
#include "platform/Fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <qdrawutil.h>

#include <algorithm>

namespace {

// Title of every warning box this control shows.
const QString BoxTitle = QStringLiteral("Quorvena");

/// The old control's colours: a button-face grey bar, white and grey bevels, black
/// arrows and caption, whatever the window around it looks like.
QPalette barColours(QPalette colours)
{
    // One grey fills both the bar and the button faces, so the buttons blend into the bar.
    const QColor face(0xC0, 0xC0, 0xC0);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        colours.setColor(role, face);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Shadow})
        colours.setColor(role, Qt::black);
    colours.setColor(QPalette::Light, Qt::white);
    colours.setColor(QPalette::Midlight, QColor(0xDF, 0xDF, 0xDF));
    colours.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    return colours;
}

/// A navigation bar button as the old data control drew it: a raised grey face with a
/// black arrow, and at either end a bar beside the arrow.
class ArrowButton : public QPushButton
{
public:
    enum class Arrow { First, Previous, Next, Last };

    ArrowButton(Arrow arrow, const QString &name, QWidget *parent)
        : QPushButton(parent), m_arrow(arrow)
    {
        setObjectName(name);
        setFocusPolicy(Qt::NoFocus);
        setFixedWidth(ButtonWidth);
    }

    // Square on the catalogue's 18-pixel bar, which leaves the caption room between them.
    static constexpr int ButtonWidth = 18;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QBrush face = palette().button();
        qDrawWinButton(&painter, rect(), palette(), isDown(), &face);

        // A triangle as tall as a third of the button, half as wide, pointing left or right.
        const int half = std::max(2, height() / 6);
        // The width counts the outline's extra pixel. On an 18-pixel-high button, half is 3, so
        // the triangle spans 3 across and 6 down. An end button adds a 2-pixel bar, making a group
        // 6 wide.
        const int width = half + 1;
        const int barWidth = (m_arrow == Arrow::First || m_arrow == Arrow::Last) ? 2 : 0;
        const int groupWidth = width + barWidth;
        // The arrow and bar are centred as a group: with the numbers above, corner is (6, 6) on an
        // 18x18 button.
        QPoint corner((this->width() - groupWidth) / 2, height() / 2 - half);
        if (isDown())
            corner += QPoint(1, 1);
        const bool pointsLeft = m_arrow == Arrow::First || m_arrow == Arrow::Previous;
        // First's bar sits left of its arrow, so that arrow starts past the bar; Last's bar goes
        // after its arrow, at barLeft below.
        const int arrowLeft = corner.x() + (m_arrow == Arrow::First ? barWidth : 0);
        QPolygon triangle;
        if (pointsLeft)
            triangle << QPoint(arrowLeft, corner.y() + half) << QPoint(arrowLeft + half, corner.y())
                     << QPoint(arrowLeft + half, corner.y() + 2 * half);
        else
            triangle << QPoint(arrowLeft + half, corner.y() + half) << QPoint(arrowLeft, corner.y())
                     << QPoint(arrowLeft, corner.y() + 2 * half);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.setBrush(palette().buttonText());
        painter.drawPolygon(triangle);
        if (barWidth > 0) {
            const int barLeft = m_arrow == Arrow::First ? corner.x() : corner.x() + width;
            // The bar is one pixel taller than 2 * half, matching the outlined triangle's height.
            painter.fillRect(QRect(barLeft, corner.y(), barWidth, 2 * half + 1),
                             palette().buttonText());
        }
    }

private:
    Arrow m_arrow;
};

} // namespace

DataControl::DataControl(Dialogs &dialogs, QWidget *parent) : QWidget(parent), m_dialogs(dialogs)
{
    createBar();
    connectBar();
}

DataControl::~DataControl() = default;

void DataControl::createBar()
{
    // Palette and auto-fill come first, so the bar paints its grey behind the buttons and caption.
    setPalette(barColours(palette()));
    setAutoFillBackground(true);
    m_firstButton = new ArrowButton(ArrowButton::Arrow::First, QStringLiteral("First"), this);
    m_previousButton =
        new ArrowButton(ArrowButton::Arrow::Previous, QStringLiteral("Previous"), this);
    m_caption = new QLabel(QStringLiteral("<< Navigation >>"), this);
    m_caption->setObjectName(QStringLiteral("Caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setTextFormat(Qt::PlainText);
    // A narrow face, drawn crisp, so the caption fits between the buttons and reads as black.
    QFont captionFont = definedFont(QStringLiteral("Arial"), 8.25);
    captionFont.setStyleStrategy(QFont::NoAntialias);
    m_caption->setFont(captionFont);
    m_nextButton = new ArrowButton(ArrowButton::Arrow::Next, QStringLiteral("Next"), this);
    m_lastButton = new ArrowButton(ArrowButton::Arrow::Last, QStringLiteral("Last"), this);

    // No margins or spacing, so the buttons touch each other and the bar's ends. The caption's
    // stretch factor of 1 gives it all the spare width.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_firstButton);
    layout->addWidget(m_previousButton);
    layout->addWidget(m_caption, 1);
    layout->addWidget(m_nextButton);
    layout->addWidget(m_lastButton);
}

void DataControl::connectBar()
{
    connect(m_firstButton, &QPushButton::clicked, this,
            [this] { moveByBar([](Recordset &rows) { rows.MoveFirst(); }); });
    connect(m_lastButton, &QPushButton::clicked, this,
            [this] { moveByBar([](Recordset &rows) { rows.MoveLast(); }); });
    // Next steps forward, then falls back to the last row if it ran past the end, so the bar never
    // leaves the set at end-of-file. Previous mirrors this at the start.
    connect(m_nextButton, &QPushButton::clicked, this, [this] {
        moveByBar([](Recordset &rows) {
            if (!rows.Eof())
                rows.MoveNext();
            if (rows.Eof())
                rows.MoveLast();
        });
    });
    connect(m_previousButton, &QPushButton::clicked, this, [this] {
        moveByBar([](Recordset &rows) {
            if (!rows.Bof())
                rows.MovePrevious();
            if (rows.Bof())
                rows.MoveFirst();
        });
    });
}

void DataControl::moveByBar(const std::function<void(Recordset &)> &move)
{
    if (!m_recordset)
        return;
    // The count is taken inside the try, so a failure while counting is shown as well.
    try {
        // An empty set has no row to move to, so no button acts on it.
        if (m_recordset->RecordCount() == 0)
            return;
        move(*m_recordset);
    } catch (const StoreError &failure) {
        showFailure(failure);
    }
}

void DataControl::showFailure(const StoreError &failure)
{
    m_dialogs.warn(this, failure.message(), BoxTitle);
}

void DataControl::open(const QString &databaseName, const QString &recordSource)
{
    // A set that is already open is saved and dropped first, through unload().
    if (m_recordset)
        unload();
    try {
        std::unique_ptr<Recordset> recordset = Recordset::open(databaseName, recordSource);
        // Fields and key rules are applied to the new set before it is kept. If any step throws,
        // the control stays closed and the message is kept for recordset() to repeat.
        for (const Binding &binding : m_bindings)
            recordset->requireField(binding.fieldName);
        for (const QString &field : std::as_const(m_exactKeyFields))
            recordset->compareKeysExactly(field);
        m_recordset = std::move(recordset);
    } catch (const StoreError &failure) {
        m_closedMessage = failure.message();
        // No row is available, so every bound control is cleared.
        fillBoundControls(false);
        showFailure(failure);
        return;
    }
    // The observer is set only after a successful open. The controls are then filled for the
    // current row, if there is one.
    m_recordset->setObserver(this);
    positioned(m_recordset->hasCurrentRow());
}

bool DataControl::isOpen() const
{
    return m_recordset != nullptr;
}

Recordset &DataControl::recordset()
{
    // While closed, callers get a StoreError: the last open failure's message, or a generic one
    // after unload() or before any open.
    if (!m_recordset)
        throw StoreError(m_closedMessage.isEmpty()
                             ? QStringLiteral("Record store: the data control is not open.")
                             : m_closedMessage);
    return *m_recordset;
}

void DataControl::bind(const QString &fieldName, BoundControl *control)
{
    // Bound after opening, the field is checked and the control filled now. Bound before, open()
    // checks the field and positioned() fills the control.
    if (m_recordset) {
        m_recordset->requireField(fieldName);
        control->fill(m_recordset->hasCurrentRow() ? m_recordset->Field(fieldName) : QVariant());
    }
    m_bindings.push_back({fieldName, control});
}

void DataControl::bind(const QString &fieldName, std::unique_ptr<BoundControl> control)
{
    // The owning form keeps the control alive as long as this DataControl; the plain form leaves
    // ownership with the caller.
    bind(fieldName, control.get());
    m_ownedControls.push_back(std::move(control));
}

void DataControl::compareKeysExactly(const QString &fieldName)
{
    // Only recorded here; it takes effect at the next open().
    m_exactKeyFields.append(fieldName);
}

void DataControl::unload()
{
    if (!m_recordset)
        return;
    // Pending changes are saved before the set is dropped. If saving fails, the failure is shown
    // and the set is dropped anyway.
    try {
        m_recordset->saveChanges();
    } catch (const StoreError &failure) {
        showFailure(failure);
    }
    m_recordset.reset();
    m_closedMessage.clear();
}

void DataControl::Refresh()
{
    recordset().reopen();
}

void DataControl::UpdateRecord()
{
    recordset().storeCurrentRow();
    // Filling again makes the stored values the ones the controls compare against.
    fillBoundControls(true);
}

FieldValues DataControl::changedValues()
{
    FieldValues values;
    // Only controls that report a change contribute, so a LabelBinding never writes back. With
    // nothing changed, the map is empty.
    for (const Binding &binding : m_bindings) {
        if (binding.control->isChanged())
            values.insert(binding.fieldName, binding.control->value());
    }
    return values;
}

void DataControl::positioned(bool rowCurrent)
{
    // Controls are filled in every case, but Reposition is emitted only when a row is current.
    fillBoundControls(rowCurrent);
    if (rowCurrent)
        emit Reposition();
}

void DataControl::fillBoundControls(bool rowCurrent)
{
    for (const Binding &binding : m_bindings) {
        QVariant value;
        // With no current row or no open set, each control gets an invalid QVariant, which the
        // text and label bindings show as empty.
        if (rowCurrent && m_recordset) {
            try {
                value = m_recordset->Field(binding.fieldName);
            } catch (const StoreError &) {
                // A row another program removed meanwhile shows as empty.
            }
        }
        binding.control->fill(value);
    }
}

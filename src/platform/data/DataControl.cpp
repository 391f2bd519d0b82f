#include "platform/data/DataControl.h"

#include "platform/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const QString BoxTitle = QStringLiteral("Quorvena");

QPushButton *barButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedWidth(28);
    return button;
}

} // namespace

DataControl::DataControl(Dialogs &dialogs, QWidget *parent) : QWidget(parent), m_dialogs(dialogs)
{
    createBar();
    connectBar();
}

DataControl::~DataControl() = default;

void DataControl::createBar()
{
    m_firstButton = barButton(QStringLiteral("|◀"), QStringLiteral("First"), this);
    m_previousButton = barButton(QStringLiteral("◀"), QStringLiteral("Previous"), this);
    m_caption = new QLabel(QStringLiteral("<< Navigation >>"), this);
    m_caption->setObjectName(QStringLiteral("Caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setTextFormat(Qt::PlainText);
    m_nextButton = barButton(QStringLiteral("▶"), QStringLiteral("Next"), this);
    m_lastButton = barButton(QStringLiteral("▶|"), QStringLiteral("Last"), this);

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
    connect(m_firstButton, &QPushButton::clicked, this, [this] { moveByBar([](Recordset &rows) { rows.MoveFirst(); }); });
    connect(m_lastButton, &QPushButton::clicked, this, [this] { moveByBar([](Recordset &rows) { rows.MoveLast(); }); });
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
    try {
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
    if (m_recordset)
        unload();
    try {
        std::unique_ptr<Recordset> recordset = Recordset::open(databaseName, recordSource);
        for (const Binding &binding : m_bindings)
            recordset->requireField(binding.fieldName);
        for (const QString &field : std::as_const(m_exactKeyFields))
            recordset->compareKeysExactly(field);
        m_recordset = std::move(recordset);
    } catch (const StoreError &failure) {
        m_closedMessage = failure.message();
        fillBoundControls(false);
        showFailure(failure);
        return;
    }
    m_recordset->setObserver(this);
    positioned(m_recordset->hasCurrentRow());
}

bool DataControl::isOpen() const
{
    return m_recordset != nullptr;
}

Recordset &DataControl::recordset()
{
    if (!m_recordset)
        throw StoreError(m_closedMessage.isEmpty() ? QStringLiteral("Record store: the data control is not open.")
                                                   : m_closedMessage);
    return *m_recordset;
}

void DataControl::bind(const QString &fieldName, BoundControl *control)
{
    if (m_recordset) {
        m_recordset->requireField(fieldName);
        control->fill(m_recordset->hasCurrentRow() ? m_recordset->Field(fieldName) : QVariant());
    }
    m_bindings.push_back({fieldName, control});
}

void DataControl::bind(const QString &fieldName, std::unique_ptr<BoundControl> control)
{
    bind(fieldName, control.get());
    m_ownedControls.push_back(std::move(control));
}

void DataControl::compareKeysExactly(const QString &fieldName)
{
    m_exactKeyFields.append(fieldName);
}

void DataControl::unload()
{
    if (!m_recordset)
        return;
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
    for (const Binding &binding : m_bindings) {
        if (binding.control->isChanged())
            values.insert(binding.fieldName, binding.control->value());
    }
    return values;
}

void DataControl::positioned(bool rowCurrent)
{
    fillBoundControls(rowCurrent);
    if (rowCurrent)
        emit Reposition();
}

void DataControl::fillBoundControls(bool rowCurrent)
{
    for (const Binding &binding : m_bindings) {
        QVariant value;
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

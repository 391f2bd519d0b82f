#include "platform/data/BoundControls.h"

#include <QLabel>
#include <QLineEdit>

namespace {

QString asText(const QVariant &value)
{
    return value.isValid() ? value.toString() : QString();
}

} // namespace

LineEditBinding::LineEditBinding(QLineEdit *box) : m_box(box)
{
}

void LineEditBinding::fill(const QVariant &value)
{
    if (!m_box)
        return;
    m_box->setText(asText(value));
    // Compared with what the box took, which a length limit may have cut.
    m_filledText = m_box->text();
}

bool LineEditBinding::isChanged() const
{
    return m_box && m_box->text() != m_filledText;
}

QVariant LineEditBinding::value() const
{
    return m_box ? QVariant(m_box->text()) : QVariant();
}

LabelBinding::LabelBinding(QLabel *label) : m_label(label)
{
}

void LabelBinding::fill(const QVariant &value)
{
    if (m_label)
        m_label->setText(asText(value));
}

QVariant LabelBinding::value() const
{
    return m_label ? QVariant(m_label->text()) : QVariant();
}

CallbackBinding::CallbackBinding(std::function<void(const QVariant &)> fill, std::function<bool()> isChanged,
                                 std::function<QVariant()> value)
    : m_fill(std::move(fill)), m_isChanged(std::move(isChanged)), m_value(std::move(value))
{
}

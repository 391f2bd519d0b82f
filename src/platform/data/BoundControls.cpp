#include "platform/data/BoundControls.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

QString asText(const QVariant &value)
{
    return value.isValid() ? value.toString() : QString();
}

} // namespace

LineEditBinding::LineEditBinding(QLineEdit *box) : m_box(box), m_typingLimit(box->maxLength()) { }

void LineEditBinding::fill(const QVariant &value)
{
    if (!m_box)
        return;
    const QString text = asText(value);
    // The box cuts what it is given at its limit: a longer value lifts the limit to its own
    // length while it is shown, so it is kept whole and typing never makes it longer.
    m_box->setMaxLength(std::max(m_typingLimit, int(text.size())));
    m_box->setText(text);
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

LabelBinding::LabelBinding(QLabel *label) : m_label(label) { }

void LabelBinding::fill(const QVariant &value)
{
    if (m_label)
        m_label->setText(asText(value));
}

QVariant LabelBinding::value() const
{
    return m_label ? QVariant(m_label->text()) : QVariant();
}

CallbackBinding::CallbackBinding(std::function<void(const QVariant &)> fill,
                                 std::function<bool()> isChanged, std::function<QVariant()> value)
    : m_fill(std::move(fill)), m_isChanged(std::move(isChanged)), m_value(std::move(value))
{ }

#pragma once

#include "platform/data/DataControl.h"

#include <functional>

/// Binds a field to a control the reader cannot change: it shows each value it is
/// filled with and never reports a change, so the data control never writes it back.
/// It remembers the control's stored text, shown again when the table has no row.
class ReadOnlyBinding : public BoundControl
{
public:
    ReadOnlyBinding(std::function<void(const QString &)> show, const QString &storedText)
        : m_show(std::move(show)), m_storedText(storedText)
    { }

    void showStoredText() { m_show(m_storedText); }

    void fill(const QVariant &value) override
    {
        m_value = value;
        m_show(value.toString());
    }
    bool isChanged() const override { return false; }
    QVariant value() const override { return m_value; }

private:
    std::function<void(const QString &)> m_show;
    QString m_storedText;
    QVariant m_value;
};

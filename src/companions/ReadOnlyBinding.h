#pragma once

#include "catalogue/store/DataControl.h"

#include <functional>

/// Binds a field to a control the reader cannot change: it shows each value it is
/// filled with and never reports a change, so the data control never writes it back.
class ReadOnlyBinding : public BoundControl
{
public:
    explicit ReadOnlyBinding(std::function<void(const QString &)> show)
        : m_show(std::move(show)) {}

    void fill(const QVariant &value) override
    {
        m_value = value;
        m_show(value.toString());
    }
    bool isChanged() const override { return false; }
    QVariant value() const override { return m_value; }

private:
    std::function<void(const QString &)> m_show;
    QVariant m_value;
};

#pragma once

#include "platform/data/DataControl.h"

#include <QPointer>

#include <functional>

class QLabel;
class QLineEdit;

/// A text box bound to a field: shows the value as text and reports a change when its
/// text differs from what it was last filled with. The box's length limit, as it is when
/// bound, applies to what the user types: a longer stored value is shown whole and, unless
/// edited, stays whole.
class LineEditBinding final : public BoundControl
{
public:
    explicit LineEditBinding(QLineEdit *box);
    void fill(const QVariant &value) override;
    bool isChanged() const override;
    QVariant value() const override;

private:
    QPointer<QLineEdit> m_box;
    int m_typingLimit;
    QString m_filledText;
};

/// A label bound to a field for display only: whatever its caption shows, it never
/// reports a change, so the data control never writes it back into the row.
class LabelBinding final : public BoundControl
{
public:
    explicit LabelBinding(QLabel *label);
    void fill(const QVariant &value) override;
    bool isChanged() const override { return false; }
    QVariant value() const override;

private:
    QPointer<QLabel> m_label;
};

/// Any other bound control (the rich-text box's RTF text, a picture's bytes), through
/// three functions the window gives.
class CallbackBinding final : public BoundControl
{
public:
    CallbackBinding(std::function<void(const QVariant &)> fill, std::function<bool()> isChanged,
                    std::function<QVariant()> value);
    void fill(const QVariant &value) override { m_fill(value); }
    bool isChanged() const override { return m_isChanged(); }
    QVariant value() const override { return m_value(); }

private:
    std::function<void(const QVariant &)> m_fill;
    std::function<bool()> m_isChanged;
    std::function<QVariant()> m_value;
};

#pragma once

#include "platform/data/DataControl.h"

#include <QPointer>

class ImageControl;

/// An image bound to a picture field: shows the field's bytes as a picture and reports a
/// change when the image has been given other bytes since it was filled.
class ImageBinding final : public BoundControl
{
public:
    explicit ImageBinding(ImageControl *image);
    void fill(const QVariant &value) override;
    bool isChanged() const override;
    QVariant value() const override;

private:
    QPointer<ImageControl> m_image;
    QByteArray m_filledData;
};

/*
 * Shows a picture field in an ImageControl and spots a change by comparing the control's bytes
 * with those it was last filled with.
 */
#include "platform/data/ImageBinding.h"

#include "platform/ImageControl.h"

ImageBinding::ImageBinding(ImageControl *image) : m_image(image) { }

void ImageBinding::fill(const QVariant &value)
{
    m_filledData = value.toByteArray();
    if (m_image)
        m_image->setPictureData(m_filledData);
}

bool ImageBinding::isChanged() const
{
    return m_image && m_image->pictureData() != m_filledData;
}

QVariant ImageBinding::value() const
{
    // No picture gives an invalid QVariant, the form of Null.
    if (!m_image || m_image->pictureData().isEmpty())
        return QVariant();
    return m_image->pictureData();
}

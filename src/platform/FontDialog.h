#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace platform {

// The chooser of the text font: face, size (in pixels, the unit the stored font record counts in), weight, italic,
// underline and strike-out, and the colour, with a preview of a sample text in that font and colour. Run it with
// runModal(); the colour button runs Qt's colour dialog the same way, so tests work both through the modal seam.
class FontDialog : public QDialog {
    Q_OBJECT
public:
    FontDialog(const QFont& font, const QColor& colour, QWidget* parent = nullptr);

    QFont currentFont() const;
    QColor currentColour() const { return m_colour; }
    void setCurrentColour(const QColor& colour);

    // The sample shown in the preview.
    QString previewText() const;

private:
    void updatePreview();
    void chooseColour();

    QFontComboBox* m_faceComboBox; // children of the dialog
    QSpinBox* m_sizeSpinBox;
    QComboBox* m_weightComboBox;
    QCheckBox* m_italicCheckBox;
    QCheckBox* m_underlineCheckBox;
    QCheckBox* m_strikeOutCheckBox;
    QPushButton* m_colourButton;
    QLabel* m_previewLabel;
    QColor m_colour;
};

} // namespace platform

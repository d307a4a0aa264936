/*
 * Lets the user choose a font and a colour and shows both on a sample text. The constructor loads
 * the controls from the given font, and from then on the controls hold the state: currentFont()
 * builds a new font from them on each call, and only the colour has a field of its own. Every
 * change of a control runs updatePreview(), and a new colour reaches it through
 * setCurrentColour(), which also repaints the swatch on the button.
 */
#include "FontDialog.h"

#include "System.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstdlib>

namespace platform {

namespace {

struct WeightChoice {
    QFont::Weight weight;
    const char* name;
};

// The names are only marked for translation here; the constructor translates them with tr() when
// it fills the list. The entries run from light to heavy, which decides ties in the search for the
// nearest weight.
constexpr WeightChoice kWeights[] = {
    {QFont::Thin, QT_TRANSLATE_NOOP("platform::FontDialog", "Thin")},
    {QFont::Light, QT_TRANSLATE_NOOP("platform::FontDialog", "Light")},
    {QFont::Normal, QT_TRANSLATE_NOOP("platform::FontDialog", "Normal")},
    {QFont::Medium, QT_TRANSLATE_NOOP("platform::FontDialog", "Medium")},
    {QFont::DemiBold, QT_TRANSLATE_NOOP("platform::FontDialog", "Semi-bold")},
    {QFont::Bold, QT_TRANSLATE_NOOP("platform::FontDialog", "Bold")},
    {QFont::Black, QT_TRANSLATE_NOOP("platform::FontDialog", "Black")},
};

// Pixel sizes a font record may hold; the course page draws the text at this many logical units.
constexpr int kMinimumSize = 4;
constexpr int kMaximumSize = 400;

// A QFont sized in points reports a pixel size of -1, so its point size is converted at 96 pixels
// and 72 points to the inch: 12 pt gives 12 · 96 / 72 = 16 pixels, and 10 pt gives 13.3, rounded
// to 13. The result is at least 1.
int pixelSizeOf(const QFont& font) {
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return qMax(1, qRound(font.pointSizeF() * 96.0 / 72.0));
}

} // namespace

FontDialog::FontDialog(const QFont& font, const QColor& colour, QWidget* parent)
    : QDialog(parent)
    , m_faceComboBox(new QFontComboBox(this))
    , m_sizeSpinBox(new QSpinBox(this))
    , m_weightComboBox(new QComboBox(this))
    , m_italicCheckBox(new QCheckBox(tr("&Italic"), this))
    , m_underlineCheckBox(new QCheckBox(tr("&Underline"), this))
    , m_strikeOutCheckBox(new QCheckBox(tr("S&trike-out"), this))
    , m_colourButton(new QPushButton(tr("&Colour..."), this))
    , m_previewLabel(new QLabel(this))
    , m_colour(colour) {
    setObjectName(QStringLiteral("fontDialog"));
    setWindowTitle(tr("Text font"));
    m_faceComboBox->setObjectName(QStringLiteral("faceComboBox"));
    m_sizeSpinBox->setObjectName(QStringLiteral("sizeSpinBox"));
    m_weightComboBox->setObjectName(QStringLiteral("weightComboBox"));
    m_italicCheckBox->setObjectName(QStringLiteral("italicCheckBox"));
    m_underlineCheckBox->setObjectName(QStringLiteral("underlineCheckBox"));
    m_strikeOutCheckBox->setObjectName(QStringLiteral("strikeOutCheckBox"));
    m_colourButton->setObjectName(QStringLiteral("colourButton"));
    m_previewLabel->setObjectName(QStringLiteral("previewLabel"));

    m_faceComboBox->setCurrentFont(font);
    m_sizeSpinBox->setRange(kMinimumSize, kMaximumSize);
    m_sizeSpinBox->setSuffix(tr(" px"));
    // A size outside the range is moved to the nearer limit, so a 2 pixel font opens as 4.
    m_sizeSpinBox->setValue(qBound(kMinimumSize, pixelSizeOf(font), kMaximumSize));
    // Selects the listed weight closest to the font's. The comparison is strict, so the earlier
    // entry wins a tie: ExtraBold (800) lies 100 from both Bold (700) and Black (900) and is shown
    // as Bold.
    int nearest = 0;
    for (int i = 0; i < int(std::size(kWeights)); ++i) {
        m_weightComboBox->addItem(tr(kWeights[i].name), int(kWeights[i].weight));
        if (std::abs(kWeights[i].weight - font.weight()) < std::abs(kWeights[nearest].weight - font.weight()))
            nearest = i;
    }
    m_weightComboBox->setCurrentIndex(nearest);
    m_italicCheckBox->setChecked(font.italic());
    m_underlineCheckBox->setChecked(font.underline());
    m_strikeOutCheckBox->setChecked(font.strikeOut());

    m_previewLabel->setTextFormat(Qt::PlainText);
    m_previewLabel->setAlignment(Qt::AlignCenter);
    m_previewLabel->setFrameShape(QFrame::StyledPanel);
    // Without this the label would not paint the white Window colour that updatePreview() puts in
    // its palette.
    m_previewLabel->setAutoFillBackground(true);
    m_previewLabel->setMinimumSize(320, 96);
    m_previewLabel->setText(previewText());

    auto* form = new QFormLayout;
    form->addRow(tr("&Face:"), m_faceComboBox);
    form->addRow(tr("&Size:"), m_sizeSpinBox);
    form->addRow(tr("&Weight:"), m_weightComboBox);
    auto* effects = new QHBoxLayout;
    effects->addWidget(m_italicCheckBox);
    effects->addWidget(m_underlineCheckBox);
    effects->addWidget(m_strikeOutCheckBox);
    effects->addStretch(1);
    form->addRow(effects);
    form->addRow(tr("Colour:"), m_colourButton);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The stretch of 1 gives the preview the extra height when the dialog is enlarged.
    layout->addWidget(m_previewLabel, 1);
    layout->addWidget(buttons);

    // Connected only after the controls have their starting values, so loading them does not run
    // the preview for each one; the setCurrentColour() call at the end draws it the first time.
    connect(m_faceComboBox, &QFontComboBox::currentFontChanged, this, &FontDialog::updatePreview);
    connect(m_sizeSpinBox, &QSpinBox::valueChanged, this, &FontDialog::updatePreview);
    connect(m_weightComboBox, &QComboBox::currentIndexChanged, this, &FontDialog::updatePreview);
    for (QCheckBox* box : {m_italicCheckBox, m_underlineCheckBox, m_strikeOutCheckBox})
        connect(box, &QCheckBox::toggled, this, &FontDialog::updatePreview);
    connect(m_colourButton, &QPushButton::clicked, this, &FontDialog::chooseColour);
    setCurrentColour(colour);
}

QString FontDialog::previewText() const {
    return tr("Aa Bb Ññ Éé – ¿Qué tal?");
}

QFont FontDialog::currentFont() const {
    // Starts from the family name alone, so attributes of the original font that have no control
    // here, such as letter spacing, are not carried over.
    QFont font(m_faceComboBox->currentFont().family());
    font.setPixelSize(m_sizeSpinBox->value());
    // The weight comes from the item's data, not its label, and so does not depend on the
    // translation.
    font.setWeight(QFont::Weight(m_weightComboBox->currentData().toInt()));
    font.setItalic(m_italicCheckBox->isChecked());
    font.setUnderline(m_underlineCheckBox->isChecked());
    font.setStrikeOut(m_strikeOutCheckBox->isChecked());
    return font;
}

void FontDialog::setCurrentColour(const QColor& colour) {
    m_colour = colour;
    QPixmap swatch(24, 16);
    swatch.fill(colour);
    m_colourButton->setIcon(QIcon(swatch));
    updatePreview();
}

void FontDialog::updatePreview() {
    m_previewLabel->setFont(currentFont());
    QPalette palette = m_previewLabel->palette();
    palette.setColor(QPalette::WindowText, m_colour);
    // The background is white whatever the application's palette, so the text colour is judged
    // against the same ground.
    palette.setColor(QPalette::Window, Qt::white);
    m_previewLabel->setPalette(palette);
}

void FontDialog::chooseColour() {
    QColorDialog dialog(m_colour, this);
    dialog.setWindowTitle(tr("Text colour"));
    // Cancelling leaves colour, swatch and preview as they were.
    if (runModal(&dialog) == QDialog::Accepted && dialog.selectedColor().isValid())
        setCurrentColour(dialog.selectedColor());
}

} // namespace platform

#include "Style.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace platform {

namespace {

// A standard icon of the style that asks the style for it only when it is first drawn or measured.
class DeferredStandardIcon : public QIconEngine {
public:
    DeferredStandardIcon(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : m_style(style)
        , m_which(which)
        , m_widget(widget) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("DeferredStandardIcon"); }
    QIconEngine* clone() const override { return new DeferredStandardIcon(*this); }

private:
    const QIcon& icon() {
        if (!m_loaded) {
            const QStyle* style = m_style ? m_style.data() : QApplication::style();
            m_icon = style->standardIcon(m_which, nullptr, m_widget);
            m_loaded = true;
        }
        return m_icon;
    }

    QPointer<const QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QPointer<const QWidget> m_widget; // the widget that asked, while it lives
    bool m_loaded = false;
    QIcon m_icon;
};

class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // Menu bars, tool bars and child windows ask for several of them when they are made, most never to show them.
    // The option lives no longer than this call; the widget (its direction and palette) tells the rest.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption*, const QWidget* widget) const override {
        // A child window draws its menu button at once; ours show the picture of their frame in its place.
        if (icon == SP_TitleBarMenuButton) {
            QPixmap blank(16, 16);
            blank.fill(Qt::transparent);
            return QIcon(blank);
        }
        return QIcon(new DeferredStandardIcon(baseStyle(), icon, widget));
    }

    // A button, list or text box with the focus draws a frame in the highlight colour, 2 pixels wide, inside its
    // edge: the style's own mark on a button is a faint outline, on a list only its current item (an empty list
    // would show nothing).
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (!option->state.testFlag(State_HasFocus))
            return;
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        const bool listFrame = element == CE_ShapedFrame && frame && frame->frameShape != QFrame::NoFrame &&
                               qobject_cast<const QAbstractScrollArea*>(widget);
        const bool button = element == CE_PushButton && option->state.testFlag(State_KeyboardFocusChange);
        if (!listFrame && !button)
            return;
        drawFocusFrame(painter, option->rect, option->palette);
    }

    // The group-box frame of the Fusion style, which it reads from a PNG file (once, then from the pixmap cache):
    // a rounded outline in the colour Fusion gives its frames.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameGroupBox || baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive))
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QColor outline = option->palette.window().color().darker(140);
        outline.setAlpha(160);
        painter->setPen(outline);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter->restore();
    }
};

} // namespace

void drawFocusFrame(QPainter* painter, const QRect& rect, const QPalette& palette) {
    painter->save();
    QPen pen(palette.color(QPalette::Active, QPalette::Highlight).darker(150), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

void useProgramStyle() {
    static QPointer<QStyle> style;
    if (style && QApplication::style() == style)
        return;
    // The proxy takes the application's style as it is (its name, as QT_STYLE_OVERRIDE or the platform chose).
    style = new ProgramStyle(QApplication::style()->name());
    QApplication::setStyle(style);
}

} // namespace platform

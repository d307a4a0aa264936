#pragma once

#include <QDialog>
#include <QString>

class CColourList;
class CTypePictureList;
class QFontComboBox;
class QLabel;
class QSpinBox;

// The course settings: the two text types of the course text view (TextType, the first, and SecondTextType, the
// second), for each the colour and the font kept in that type's settings section (ColourIndexA, TypeFaceA and
// TypeSizeA of the first type; ColourIndexB, TypeFaceB and TypeSizeB of the second), and the interval of timed
// stepping (AutoStepInterval). It shows the stored values; choosing another type shows that type's values; save()
// writes what is shown.
//
// Two layouts by screen width: IDD_NARROW for screens up to 640 pixels wide (it fits 640 × 480), IDD_WIDE with
// taller lists for wider screens.
class CCourseSettingsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD_NARROW = 28702;
    static constexpr int IDD_WIDE = 28703;

    // Control ids of the two roles' controls (first role, then second role) and of the interval.
    static constexpr int IDC_FIRST_TYPE = 28740;
    static constexpr int IDC_FIRST_COLOUR = 28741;
    static constexpr int IDC_FIRST_FACE = 28742;
    static constexpr int IDC_FIRST_SIZE = 28743;
    static constexpr int IDC_FIRST_CAPTION = 28744;
    static constexpr int IDC_SECOND_TYPE = 28745;
    static constexpr int IDC_SECOND_COLOUR = 28746;
    static constexpr int IDC_SECOND_FACE = 28747;
    static constexpr int IDC_SECOND_SIZE = 28748;
    static constexpr int IDC_SECOND_CAPTION = 28749;
    static constexpr int IDC_INTERVAL = 28750;

    explicit CCourseSettingsDialog(int templateId, QWidget* parent = nullptr);

    int templateId() const { return m_nIDTemplate; }

    // Role 1 is the first text type, role 0 the second, as in the type sections.
    int type(int role) const;        // -1 when none is chosen (a stored type outside 0 to 17)
    int colourIndex(int role) const; // -1 when none is chosen
    QString face(int role) const;
    int size(int role) const;
    int interval() const;

    // Chooses the type of a role and shows its stored colour and font.
    void setType(int role, int type);
    void setColourIndex(int role, int index);
    void setFace(int role, const QString& face);
    void setSize(int role, int size);
    void setInterval(int milliseconds);

    // Writes TextType, SecondTextType, the chosen colours and fonts into the sections of the chosen types, and
    // AutoStepInterval. A role without a chosen type keeps its stored type and writes nothing to a section.
    void save() const;

private:
    struct Role {
        CTypePictureList* typeList = nullptr;
        QLabel* caption = nullptr;
        CColourList* colourList = nullptr;
        QLabel* swatch = nullptr;
        QFontComboBox* faceBox = nullptr;
        QSpinBox* sizeBox = nullptr;
    };
    QWidget* createRole(int role, const QString& title);
    Role& roleOf(int role) { return role != 0 ? m_first : m_second; }
    const Role& roleOf(int role) const { return role != 0 ? m_first : m_second; }
    // Shows the stored colour and font of the role's chosen type.
    void loadTypeValues(int role);
    void showCaption(int role);
    void showSwatch(int role);

    int m_nIDTemplate;
    Role m_first;
    Role m_second;
    QSpinBox* m_intervalBox = nullptr;
};

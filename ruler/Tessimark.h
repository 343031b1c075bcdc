#pragma once
// Tessimark: a ruler strip, horizontal or vertical, in centimetres, inches,
// pixels or twips, with a marker line that its host moves with the pointer.
//
// The host reaches the control through its Qt properties (RulerMode,
// Orientation, BorderStyle, BackColor, ForeColor), the invokable MouseMoved
// and ReadProperties/WriteProperties, so it never needs to link this library.
#include "TessibarExport.h"

#include <QImage>
#include <QSet>
#include <QVariantMap>
#include <QWidget>

#include <array>

class QAction;
class QMenu;

namespace tessibar {

class PropertyBag;
class ScaleBox;

class TESSIBAR_EXPORT Tessimark : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int RulerMode READ RulerMode WRITE setRulerMode)
    Q_PROPERTY(int Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int UnitLength READ UnitLength)
    Q_PROPERTY(float MarkerPos READ MarkerPos)

public:
    enum RulerModeConst { Millimeters = 0, Inch = 1, Pixel = 2, Twips = 3 };
    Q_ENUM(RulerModeConst)
    enum tessibarOrientationConstants { tessibarHorizontal = 0, tessibarVertival = 1 };
    Q_ENUM(tessibarOrientationConstants)
    enum sedBorderStyle {
        tessibarNoBorder = 0,
        tessibarSunken = 1,
        tessibarSunkenOuter = 2,
        tessibarRaised = 3,
        tessibarRaisedInner = 4,
        tessibarBump = 5,
        tessibarEtched = 6,
    };
    Q_ENUM(sedBorderStyle)
    // Declared for hosts; no member takes it.
    enum sedBorderWidth { tessibarNone = 0, tessibarSingle = 1, tessibarDouble = 2 };
    Q_ENUM(sedBorderWidth)

    // Registered class name under which hosts create the control.
    static constexpr const char *registeredClassName = "vb6Tessimark.Tessimark";

    explicit Tessimark(QWidget *parent = nullptr);
    ~Tessimark() override;

    // Number of controls alive in the process.
    static int instanceCount();

    int RulerMode() const { return m_rulerMode; }
    int Orientation() const { return m_orientation; }
    int BorderStyle() const { return m_borderStyle; }
    uint BackColor() const { return m_backColor; }
    uint ForeColor() const { return m_foreColor; }
    int UnitLength() const { return m_unitLength; }
    float MarkerPos() const { return m_markerPos; }

    // No value is validated: a mode outside 0..3 keeps the unit, an
    // orientation other than 0 draws vertical, a border style outside 0..6
    // draws no edge. Each assignment ends with PropertyChanged.
    void setRulerMode(int mode);
    void setOrientation(int orientation); // also swaps width and height
    void setBorderStyle(int style);
    void setBackColor(uint oleColor);     // clears the marker with the surface
    void setForeColor(uint oleColor);     // paints the scale again over the marker

    // Moves the marker line to x twips along the ruler: the line is drawn
    // inverted over the scale, and the previous line removed when it stood
    // above 0. Costs no repaint of the scale.
    Q_INVOKABLE void MouseMoved(float x);

    // A new control placed without stored values.
    Q_INVOKABLE void InitProperties();
    // Loading from the host's store: Orientation, BorderStyle and RulerMode
    // through their assignments, then the two colours set directly.
    void ReadProperties(const PropertyBag &bag);
    Q_INVOKABLE void ReadProperties(const QVariantMap &stored);
    // Saving to the host's store; values equal to their defaults are left out.
    void WriteProperties(PropertyBag &bag) const;
    Q_INVOKABLE QVariantMap WriteProperties() const;

    // Along-the-ruler offsets, in pixels of the drawing box's inner area, of
    // the marker lines now standing on the surface.
    QList<int> markerPixels() const;

Q_SIGNALS:
    // Tells the host that a stored property changed.
    void PropertyChanged(const QString &propertyName);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class ScaleBox;

    bool isVertical() const { return m_orientation != 0; }
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;
    void clearBox();
    void DrawScale();
    void SwapSize();
    void toggleMarker(double twipsAlong);
    void paintBox(QPainter &painter);
    void openMenu(const QPoint &globalPos);
    void markCurrentUnit();

    int m_rulerMode = 0;
    int m_unitLength = 570;
    int m_orientation = 0;
    int m_borderStyle = 0;
    uint m_backColor = 0x00FFFFFF;
    uint m_foreColor = 0x80000012;
    float m_markerPos = 0;

    ScaleBox *m_box = nullptr;  // Picture2, the drawing box
    QImage m_surface; // what is drawn on the box and stays there
    QSet<int> m_markers;
    QMenu *m_menu = nullptr;
    std::array<QAction *, 4> m_mnuMode{};
};

} // namespace tessibar

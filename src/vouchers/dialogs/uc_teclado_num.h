// UCTecladoNum: an on-screen numeric keypad over a text buffer. It does not
// know which field it edits: every change of its text goes out through
// ImporteCambiado, and its host hands it another field's text through
// Importe. A digit or point key after OK (or before the first key) starts a
// new number; OK normalises the text in the station's number settings and
// raises ImporteAceptado.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>

class QLineEdit;
class QPushButton;

namespace vouchers {

class UCTecladoNum : public QWidget {
    Q_OBJECT
public:
    explicit UCTecladoNum(QWidget* parent = nullptr);

    // Sets the buffer's text; a text equal to the one held raises nothing.
    void setImporte(const QString& Importe);
    QString Importe() const;
    bool EnEdicion() const { return enEdicion_; }

    // Raises ImporteCambiado with the buffer's text; returns "".
    QString TeclaPulsada();
    // Raises ImporteAceptado; returns false.
    bool TeclaOK();
    // Paints the on-screen key of a keyboard key code (8 "Supr", 48-57 and
    // 96-105 the digits; any other code none).
    void ColorTeclaPresionada(int KeyCode, bool presionada);

    // ---- Controls ----
    // 0 to 9 the digits, 10 the decimal point.
    std::array<QPushButton*, 11> CmbBoton{};
    QPushButton* CmdBorrar = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QLineEdit* TxtImporte = nullptr;

    QColor ColorPresionado;
    QColor ColorNormal;

signals:
    // The handler may write into the argument; the keypad ignores it.
    void ImporteCambiado(QString& Importe);
    void ImporteAceptado();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void BotonAbajo(int i);
    void BotonArriba(int i);
    void Borrar();
    void Aceptar();
    void Pinta(QPushButton* b, bool presionada);
    void TextoCambiado(const QString& t);

    bool enEdicion_ = false;
    // The text last reported: a change is told by comparing with it.
    QString texto_;
};

}  // namespace vouchers

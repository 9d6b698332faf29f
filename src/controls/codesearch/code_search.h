// BusquedaCodigo: the type-ahead code-search box a window places over one of
// its code fields. A one-line search text with three small image buttons and
// under it the list of up to 100 rows of the table the field refers to; a
// month calendar for date fields; a quick add of a row to small catalogue
// tables. Choosing a line (or confirming the typed text) sets `codigo` and
// raises CodigoSeleccionado.
//
// Files: code_search.cpp (creation, look, layout, properties),
// code_search_search.cpp (connection, search, handing back, sp_Cfg),
// code_search_events.cpp (keys and mouse), code_search_catalogue.cpp
// (BusquedaDisponible, AltaDisponible), code_search_calendar.cpp,
// code_search_quick_add.cpp.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <optional>
#include <string>

#include "platform/ado/ado.h"
#include "platform/vb/error.h"

class QComboBox;
class QListWidget;
class QButtonGroup;

namespace controls::codesearch {

// A small picture that acts as a button.
class ImagenBoton : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// The search text: the caret goes where the box says when it gets the focus,
// and a mouse press collapses a selection.
class TextoBusqueda : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
signals:
    void focoRecibido();
protected:
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};

// A day button of the calendar (graphical option button).
class BotonDiaCalendario : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;
signals:
    void dobleClick();
    void teclaEnter();
protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

class BusquedaCodigo : public QWidget {
    Q_OBJECT
public:
    explicit BusquedaCodigo(QWidget* parent = nullptr);
    ~BusquedaCodigo() override;

    // ---- Properties ----
    const std::string& gConnString() const { return connString_; }
    void SetgConnString(const std::string& v) { connString_ = v; }
    const std::string& ConnString() const { return connString_; }
    void SetConnString(const std::string& v) { connString_ = v; }
    const std::string& Tabla() const { return tabla_; }
    void SetTabla(const std::string& v) { tabla_ = v; }
    long SelStartInicial() const { return selStartInicial_; }
    void SetSelStartInicial(long v) { selStartInicial_ = v; }

    // ---- Public variables ----
    std::string Buscar;
    std::string TextoIngresado;
    std::string codigo;
    std::string CodigoNoConfirmado;
    std::string CodigoAnt;
    std::string idLista;
    std::string Cuenta;
    std::string Usuario;
    std::string TablaEspecial;
    std::string CampoEspecial;
    std::string CodigoEspecial;
    bool DeshabilitarBCArticulos = false;
    bool DeshabilitarBCTodos = false;
    std::string FechaCalendario;

    // ---- Methods ----
    bool AltaDisponible();
    bool BusquedaDisponible(const std::string& NombreTabla);
    void CargarCalendario();
    void AbrirConexion();
    void Busqueda();
    void ObtieneCodigo(bool DesdeTxt);
    int TratamientoErrores(const vb::ErrObject& CodErr, std::optional<int> Botones = std::nullopt,
                           const std::string& Rutina = {});
    static std::string FmtLeerCodigo(const std::string& codigo, int Largo = 0);
    static std::string FieldVal(const ado::Value& v) { return v.AsText(); }
    static std::string FieldVal(const ado::Field& f);
    void ClsDatosOk(QLineEdit& Textos, int& KeyAscii);
    int IndCaption(const std::string& valor) const;
    void CargarMesAno();
    void ArmarAlmanaque(int mes, int ano);
    void Seleccionar(int k, bool cambiaColor);
    static std::string NombreMes(int mes);
    static int Nromes(const std::string& texto);
    static int CantidadDeDiasDelmes(int mes, int ano);
    std::string sp_Cfg(const std::string& Campo, std::string& ValorAux);
    // The quick add (the plus image).
    void AltaDirecta();

    // Position and size in twips (the host places the box with them).
    void MoverTwips(double left, double top);
    void SetAnchoTwips(double w);
    void SetAltoTwips(double h);
    double AnchoTwips() const;
    double AltoTwips() const;

    // ---- Child controls ----
    TextoBusqueda* TxtBusqueda = nullptr;
    QListWidget* LstBusqueda = nullptr;
    ImagenBoton* IMGOK = nullptr;
    ImagenBoton* imgMas = nullptr;
    ImagenBoton* ImgX = nullptr;
    QFrame* Calendar = nullptr;
    QComboBox* CmbMes = nullptr;
    QComboBox* CmbAno = nullptr;
    std::array<QLabel*, 7> LblDesc{};
    std::array<BotonDiaCalendario*, 42> OptDia{};

    // State the catalogue leaves for the search and the quick add.
    const std::string& CampoDescripcion() const { return campoDescripcion_; }
    const std::string& CampoCodigo() const { return campoCodigo_; }
    const std::string& FiltroBusqueda() const { return filtroBusqueda_; }
    int LargoCodigoAlta() const { return largoCodigoAlta_; }
    bool ConexionAbierta() const { return conexionAbierta_; }
    ado::Connection& Conexion() { return conexion_; }
    // The code and the display part of a list line.
    std::string CodigoDeLinea(int fila) const;
    std::string DescripcionDeLinea(int fila) const;
    // Colour of a day button (QColor's rgb()).
    unsigned ColorDia(int i) const;

signals:
    void CodigoSeleccionado();
    // The box, shown, lost the focus to another control of its window, from
    // itself or a control inside it (Qt tells only the inner control). The
    // hosts hide it then; another window taking the focus is no leaving.
    void FocoPerdido();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void AplicarEstilo();
    void CrearCalendario();
    void Redimensionar();
    // Handlers.
    void TxtBusqueda_Change();
    void TxtBusqueda_GotFocus();
    bool TxtBusqueda_KeyPress(int keyAscii);  // true: the key is consumed
    void EnterEnTexto();
    void LstBusqueda_Click();
    void IMGOK_Click();
    void ImgX_Click();
    void OptDia_Click(int i);
    void OptDia_DblClick(int i);
    void CmbMes_Click();
    void AgregarLinea(const std::string& descripcion, const std::string& codigo);
    bool PreviaTecla(int keyCode);  // the control's key preview; true when consumed
    std::string UsuarioParaDerechos() const;

    std::string connString_;
    std::string tabla_;
    long selStartInicial_ = 0;
    ado::Connection conexion_;
    bool conexionAbierta_ = false;
    std::string campoDescripcion_;
    std::string campoCodigo_;
    std::string filtroBusqueda_;
    std::string origenDerivado_;  // the phone-number row source last built
    int largoCodigoAlta_ = 0;
    bool omitirBusqueda_ = false;
    bool calendarioListo_ = false;
    bool enResize_ = false;
    QButtonGroup* grupoDias_ = nullptr;
};

}  // namespace controls::codesearch

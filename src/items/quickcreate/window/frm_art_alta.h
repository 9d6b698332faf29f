// FrmArtAlta: the quick-creation window. It creates or completes an article
// from its bar code: it looks the code up among the articles, in the item web
// service and in the product-information service, recomputes price and
// margin, shows the picture and the shops' offers.
//
// The callers set DesdeConsulta (and may preset the bar code in txtCodigo),
// show it modally (operator seam name "FrmArtAlta") and read pAceptar and
// CodArtNuevo afterwards. What the window keeps across openings lives in one
// object for the program run (EstadoAlta()).
#pragma once

#include <QImage>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "database/loaded_row.h"
#include "items/forms/form_base.h"
#include "items/quickcreate/product_info_client.h"
#include "platform/ado/ado.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace controls {
class UtilBriv;
}
namespace items::imagenes {
class CajaImagen;
}

namespace items::altarapida {

// The window's values for the whole program run.
struct EstadoAltaRapida {
    bool pAceptar = false;
    std::string CodArtNuevo;
    std::string pIdLista;
    bool EsRetail = false;
    bool PreciosConIva = false;
    ado::Currency TasaIvaActual;
    bool Grabando = false;
    bool HayError = false;
    bool ArticuloNuevo = false;
    bool ArticuloExiste = false;
    ado::Currency PrecioAnterior;
    ado::Currency CostoAnterior;
    // The margin last seen: Enter on an unchanged margin recomputes nothing.
    ado::Currency UtilidadAnterior;
    std::string RutaImagenes;
    int DigitosCodigoBalanza = 5;
    std::string ClaseVenta = "1";
    int IndiceCampoActual = 0;
    // The product-information client and the public copies of a full lookup.
    quickcreate::ProductInfoClient Servicio;
    std::string pDescription, pDescriptionBrand, pDescriptionUnitOfMeasurement, pImageLinkToDownload, pImageName;
};
EstadoAltaRapida& EstadoAlta();

// The folder for the service's downloaded pictures: the environment variable
// "Temp" when set, else the data folder's ".temp" (made when missing); no
// separator at its end.
std::string CarpetaTemporal();

class FrmArtAlta : public ventana::FormularioBase {
    Q_OBJECT
public:
    explicit FrmArtAlta(QWidget* parent = nullptr);
    ~FrmArtAlta() override;

    // ---- Set by the caller, read after the modal display ----
    bool DesdeConsulta = false;
    bool& pAceptar;
    std::string& CodArtNuevo;
    std::string& pIdLista;

    // ---- Controls ----
    std::vector<QWidget*> txtFields;  // 0..13, QLineEdit, bound by "DataField"
    QLineEdit* txtCodigo = nullptr;   // txtFields(8), the bar code a caller presets
    std::vector<QLineEdit*> TxtDesc;  // 0..3
    std::vector<QLabel*> lblDesc;     // 0..4
    std::vector<QCheckBox*> ChkFields;  // "Exento", "Pesable"
    QCheckBox* ChkBaseMaestra = nullptr;
    QCheckBox* ChkBuscarImagen = nullptr;
    QCheckBox* ChkOrdenDP = nullptr;
    QCheckBox* ChkControlPrecios = nullptr;
    QCheckBox* ChkLimpiar = nullptr;
    QLabel* lbRubro4 = nullptr;  // "Utilidad"
    QLabel* lblPreciosIva = nullptr;
    QLabel* LblLista = nullptr;
    QLabel* LblProceso = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label9 = nullptr;  // its "Tag": the bar code of the last service lookup
    QLabel* lblMensaje = nullptr;
    imagenes::CajaImagen* PicLogo = nullptr;
    QImage imglogo;               // the picture at full size; null when none
    std::string imglogoToolTip;
    QTreeWidget* ListView1 = nullptr;
    QPushButton* CmdPegar = nullptr;
    QPushButton* CmdBuscar1 = nullptr;
    QPushButton* CmdQuitar1 = nullptr;
    QPushButton* CmdGoogle = nullptr;
    QPushButton* CmdMaestro = nullptr;
    controls::UtilBriv* UtilBriv1 = nullptr;
    ado::Recordset rsArticulo;

    // ---- Load, activation, closing, keys, commands (commands.cpp) ----
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void UtilBriv1_click(const std::string& clave);
    void cmdCancelar_Click();
    void CmdConsultar_Click();
    void CmdMaestro_Click();
    void CmdGoogle_Click();
    void ChkOpcion_Click(QCheckBox* caja);
    void ChkLimpiar_Click();

    // ---- Saving (save.cpp) ----
    // [F2] and the side bar's "GRABAR".
    void CmdAlta_Click();
    // Updates the article the bar code or the description names, or inserts a
    // new one; each save is one transaction. HayError tells its outcome;
    // false when a field was refused before the save began.
    bool AltaArticulos();
    void ActualizarDatos();
    // A free numeric code found by walking the stored ones (nothing calls it).
    void BuscaCodigoLibre(std::string& codigo);
    // The row AsignarDatos showed, column by column: an update writes only
    // while the stored row still holds it.
    database::FilaLeida FilaCargada;
    std::string CodigoCargado;  // its code, 25-character form
    // The article's row in the sale list the update rewrites, as AsignarDatos
    // read it (none when it had none); the update writes only while it stands.
    database::FilasLeidas FilasListaCargadas;
    database::FilasLeidas FilasDeLista(const std::string& codigo25) const;
    // The update's article and price-row statements, as last run.
    std::vector<std::string> ListaSentencias;

    // ---- Field events (events.cpp) ----
    void txtFields_GotFocus(int Index) override;
    void txtFields_LostFocus(int Index) override;
    void txtFields_KeyDown(int Index, int& KeyCode, int Shift) override;
    void txtFields_KeyPress(int Index, int& KeyAscii) override;
    void txtFields_Validate(int Index, bool& Cancel) override;
    // The description boxes: Enter goes on to the next field.
    void TxtDesc_KeyDown(int Index, int KeyCode);

    // ---- Set-up and prices (setup.cpp) ----
    void Inicializa();
    void RecalcularPrecio(const std::string& Campo, const std::string& Valor, bool DesdeUtilidad);
    void PonerCodigo();

    // ---- Field validation (validation.cpp) ----
    void CampoValida(QWidget* campo);
    // The check of a number field (cost, price, margin, VAT rate): the
    // message that refuses `texto`, empty when it is accepted.
    std::string RechazoDeCampo(const std::string& dataField, const std::string& texto) const;
    // The bar code of a new article, refused where the station's item window
    // refuses it (its check digit), in that window's words; empty when accepted.
    std::string RechazoDeCodigoBarra(const std::string& codigo) const;
    // [F2]'s checks: a number field its check refuses stops the save, with
    // the check's message and the focus on the field.
    bool CamposAceptados();
    // A refusal (when not empty) told, the focus on the field: false then.
    bool RechazaCampo(const std::string& columna, const std::string& rechazo);
    void ConsultarArticulo();
    void VerRelacion();
    void EnfocaProveedor();
    // The rubro, brand and unit descriptions from their labels.
    void CopiaDescripciones();

    // ---- Lookups (lookups.cpp) ----
    std::string ObtenerDescMaestra2025(const std::string& codigo, bool& pError, std::string& mensaje,
                                       bool llenarlist);
    std::string ObtenerDescMaestra(const std::string& codigo, bool& pError, std::string& mensaje);
    bool TryGetFavIconCommerce(const std::string& commerce, const std::string& iconFile);

    // ---- An existing article (existing.cpp) ----
    void AsignarDatos();
    // The article of rsArticulo shown whole: its data, the captions of its
    // codes and their descriptions; what it shows is the update's base.
    void MuestraArticulo();
    // What the window shows, by control: the fields by column, the
    // description boxes ("desc:" and the column), the check boxes ("chk:").
    std::map<std::string, std::string> EstadoVisible() const;
    // Taken when an article is shown and at every reset: an update writes
    // only what differs from it.
    std::map<std::string, std::string> Mostrado;
    bool Cambiado(const std::string& clave) const;
    // The window's prices include VAT (the setting, the article not exempt),
    // and the rate they use (the field's, "PIVA" when it is 0).
    bool PreciosConIvaAqui() const;
    ado::Currency TasaAqui() const;
    void AsignarFoto(const std::string& Imagen);

    // ---- Pictures and offers (pictures.cpp) ----
    void DescargarImagen();
    void AddGetPriceListItem(const quickcreate::ProductPrice& oferta);
    void CmdBuscar1_Click();
    void CmdPegar_Click();
    void CmdQuitar1_Click();
    void ListView1_DblClick();

    // ---- Lookups of the window's controls ----
    QLineEdit* Campo(const std::string& columna) const;
    std::string TextoCampo(const std::string& columna) const;
    void PonCampo(const std::string& columna, const std::string& texto);
    QLineEdit* DescDe(const std::string& columna) const;
    QLabel* EtiquetaDe(const std::string& columna) const;
    QCheckBox* CheckDe(const std::string& columna) const;
    // The status line: text and background.
    void Proceso(const std::string& texto, const char* colorFondo = nullptr);
    // The item web service's address (the setting "WSArticulos", trimmed).
    std::string ServicioArticulos() const;

protected:
    const std::vector<QWidget*>& CamposConEventos() const override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // A window shown before its load loads then; a bar code the caller
    // preset stays in its field.
    void showEvent(QShowEvent* e) override;

private:
    void ConstruyeFormulario();  // layout.cpp
    // The parts of the form (layout.cpp): the command bar and the captions
    // above; the fields, their descriptions and checks, and their grid; the
    // picture with its buttons and the options; the reference prices below;
    // the tab order.
    void ConstruyeCabecera(QVBoxLayout* raiz);
    void ConstruyeCampos();
    QGridLayout* ConstruyeGrillaCampos();
    QVBoxLayout* ConstruyePanelImagen();
    void ConstruyePreciosReferencia(QVBoxLayout* raiz);
    void OrdenDeTabulacion();

    // One field check, as its branch sees it: the field, its text and data
    // field, each step run under the check's error handler, and the refusal.
    struct ValidacionRapida {
        QWidget* campo;
        std::string texto, dataField, mensaje;
        bool hayError = false;
        std::function<void(const std::function<void()>&)> paso;
        void Falla(const std::string& m) {
            hayError = true;
            mensaje = m;
        }
    };
    using RamaValidacion = void (FrmArtAlta::*)(ValidacionRapida&);
    struct FilaRamaValidacion {
        std::vector<std::string> columnas;  // compared without regard to case
        RamaValidacion rama;
    };
    // The branches by column (validation.cpp): the first row naming the
    // column runs; a column no row names passes unchecked.
    static const std::vector<FilaRamaValidacion>& RamasCampoValida();
    void CampoValida_Codigo(ValidacionRapida& v);
    // A number field refuses what its check refuses, keeping the text; true then.
    bool CampoValida_Numero(ValidacionRapida& v);
    void CampoValida_Utilidad(ValidacionRapida& v);
    void CampoValida_TasaIVA(ValidacionRapida& v);
    void CampoValida_CostoPrecio(ValidacionRapida& v);
    void CampoValida_Clasificacion(ValidacionRapida& v);
    void CampoValida_CuentaProveedor(ValidacionRapida& v);
    void CampoValida_CodigoArtProveedor(ValidacionRapida& v);
    EstadoAltaRapida& e_;
    // The field whose check runs: the check's own focus moves do not check it again.
    QWidget* enValidacion_ = nullptr;
    bool cargada_ = false;
    bool cerrada_ = false;
    // The code of the article the last [F2] committed; empty when none.
    std::string codigoGrabado_;
    friend class GrabacionRapida;
};

}  // namespace items::altarapida

// PanelImagen: the picture panel of the item windows. It shows the article's
// picture fitted into PicLogo and offers choose, paste, view, remove, copy to
// other articles, web-shop upload, download by bar code, web search and the
// images lookup. It never writes the database: it fills the window's picture
// path field and raises its picture-changed flag; the window's save stores the
// picture. One design for both windows, in two variants.
#pragma once

#include <QImage>
#include <QWidget>

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::suite {
class DialogoArchivos;
}

namespace items::imagenes {

class CajaImagen;

// The picture of a bar code from the picture server ("URLImagenesCodigoBarra"
// + "/UPC/" + code + ".png") written whole to `destino`; a file already there
// is removed first. False when no server is configured or no picture came.
bool DescargaImagenCodigoBarras(const std::string& codigoBarra, const std::string& destino);

// The web search page for a description ("URLBusquedaWeb", by default the
// search engine's "/search"): the trimmed text as the query "q", blanks as
// "+", every other character that would change the address escaped.
std::string DireccionBusquedaWeb(const std::string& descripcion);

enum class VariantePanel { Estandar, Minorista };

// What the panel needs of the item window that holds it.
class AnfitrionPanelImagen {
public:
    virtual ~AnfitrionPanelImagen() = default;
    // The window's field bound to the column (letter case ignored): its text,
    // written without running the field's check, and the field itself (null
    // when the window has none).
    virtual std::string TextoColumna(const std::string& Columna) const = 0;
    virtual void PonTextoColumna(const std::string& Columna, const std::string& Texto) = 0;
    virtual QWidget* CampoColumna(const std::string& Columna) const = 0;
    // The picture folder value the window read when it loaded.
    virtual std::string CarpetaImagenes() const = 0;
    // Raises the picture-changed flag, which the save turns into the article's
    // new-picture mark.
    virtual void MarcaImagenModificada() = 0;
    // True while the window's save command checks and stores the record.
    virtual bool EstaGrabando() const = 0;
    // Makes the field the window's current lookup field.
    virtual void HazCampoActual(QWidget* Campo) = 0;
    // Runs the window's lookup for its current lookup field (ConsultaCampo).
    virtual void ConsultaCampo() = 0;
};

class PanelImagen : public QWidget {
public:
    PanelImagen(VariantePanel Variante, AnfitrionPanelImagen& Anfitrion, QWidget* parent = nullptr);
    ~PanelImagen() override;

    VariantePanel Variante() const { return variante_; }

    // ---- Show and hold ----
    // Shows the picture file: held, its path as the tooltip, fitted into
    // PicLogo. A file that cannot be opened sets the tooltip "No existe el
    // archivo..." (the standard panel keeps what it showed, the retail one
    // clears); a file that is no picture shows the error, titled "Aviso al
    // operador!!!", and clears the held picture.
    void AsignarFoto(const std::string& Imagen);
    // Whether a picture is held, and the held picture.
    bool HayImagen() const { return !imagen_.isNull(); }
    const QImage& ImagenRetenida() const { return imagen_; }
    // Clears the held picture and the picture box (a new article).
    void LimpiaImagen();

    // ---- Buttons ----
    void CmdBuscar_Click();
    void cmdQuitar_Click();
    void CmdPegar_Click();
    void CmdAbrir_Click();
    void imglogo_DblClick();
    void cmdCopiarImagen_Click();
    void CmdSubirWeb_Click();
    // Download by bar code, bar-code box, web search, web address, images lookup.
    void cmdDescargar_Click();
    // The box's Enter downloads (when no picture is held); leaving it only
    // copies its code into the article's bar-code field.
    void txtCodigoBarra_KeyPress(int& KeyAscii);
    void txtCodigoBarra_LostFocus();
    void CmdGoogle_Click();
    void CmdAbreURL1_Click();
    void CmdImagenes_Click();

    // The standard window's ".." beside its web address field (URL1): placed
    // beside that field in the field's own layout.
    void ColocaBotonUrl(QWidget* CampoUrl);

    // The folder paste and download write into: the picture folder value made
    // absolute (an absolute setting is taken as it stands).
    std::string CarpetaPanel() const;

    // ---- Controls ----
    CajaImagen* PicLogo = nullptr;
    QLabel* imglogo = nullptr;  // never shown: its tooltip carries the picture's path or a notice
    QLabel* LblMensaje = nullptr;
    QPushButton* CmdPegar = nullptr;
    QPushButton* CmdBuscar = nullptr;
    QPushButton* CmdAbrir = nullptr;
    QPushButton* cmdQuitar = nullptr;
    QPushButton* cmdCopiarImagen = nullptr;
    QPushButton* CmdGoogle = nullptr;
    QPushButton* cmdDescargar = nullptr;
    QPushButton* CmdSubirWeb = nullptr;
    QPushButton* CmdImagenes = nullptr;
    QLabel* lblCodigoBarra = nullptr;
    QLineEdit* txtCodigoBarra = nullptr;
    QPushButton* CmdAbreURL1 = nullptr;  // standard panel, once placed

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    // The controls, their places for the panel's variant, and their events.
    void Construye();
    void CreaControles(bool estandar);
    void Ubica(bool estandar);
    void Conecta();
    void Muestra();  // the held picture fitted into PicLogo
    void Retiene(const QImage& imagen);
    std::string Codigo() const;  // the article code field, trimmed

    VariantePanel variante_;
    AnfitrionPanelImagen& anfitrion_;
    QImage imagen_;
    std::unique_ptr<platform::suite::DialogoArchivos> dialogo_;  // created on first use
};

}  // namespace items::imagenes

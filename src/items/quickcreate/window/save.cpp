// The quick-creation window's save: [F2], the new article with its lookup
// rows, picture, scale code and price row, and the update of an article that
// already exists. Each save is one transaction of the main connection; the
// picture files are put in place after the commit, the row replayed on the
// points of sale after it, and failures are told once it has rolled back.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <optional>
#include <set>
#include <utility>

#include "database/loaded_row.h"
#include "database/transaction_scope.h"
#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/forms/field_checks_logic.h"
#include "items/pictures/pending_pictures.h"
#include "items/quickcreate/el_codigo.h"
#include "items/quickcreate/quick_rules.h"
#include "items/quickcreate/quick_save.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "items/services/article_lookup.h"
#include "items/services/next_code.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/ui/pending_events.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/error_reporter.h"
#include "session/replication.h"
#include "session/statement_builder.h"
#include "session/statement_runner.h"
#include "session/value_helpers.h"

namespace items::altarapida {

using database::gDBPrincipal;
using platform::suite::gUtilGeneral;
using platform::text::Trim;
namespace ui = platform::ui;

namespace {

using platform::suite::AnchoFijo;

bool Abierto(const ado::Recordset& rs) { return !rs.IsNothing() && rs.State() == ado::adStateOpen; }

// The database refused a step: its first error, and the field it concerns.
struct FalloBase {
    vb::ErrObject error;
    std::string campo;
};
// The stored row no longer holds what the window showed.
struct FilaCambiada {
    bool existe = true;
};

vb::ErrObject PrimerError(const std::string& paso) {
    const ado::Errors& errs = gDBPrincipal().gCnn.GetErrors();
    if (errs.Count() > 0) return {errs[0].nativeError, errs[0].description, errs[0].source};
    return {vb::err::kInvalidProcedureCall, "La base de datos rechazo la sentencia: " + paso, "AltaArticulos"};
}

void Verifica(const std::string& paso, const std::string& campo = {}) {
    if (gDBPrincipal().gCnn.GetErrors().Count() > 0) throw FalloBase{PrimerError(paso), campo};
}

void Ejecuta(const std::string& sentencia, const std::string& campo = {}) {
    Verifica(sentencia, campo);
    gDBPrincipal().EjecutaConsultaSQL(sentencia);
    if (gDBPrincipal().UltimaSentenciaFallo() || gDBPrincipal().gCnn.GetErrors().Count() > 0)
        throw FalloBase{PrimerError(sentencia), campo};
}

// A row written back through its recordset; a refusal fails the save.
void Actualiza(ado::Recordset& rs, const std::string& campo) {
    try {
        rs.Update();
    } catch (...) {
        vb::RethrowIfUnwind();
        throw FalloBase{vb::CurrentError(std::current_exception()), campo};
    }
    Verifica("Quendaril", campo);
}

void Abre(const std::string& consulta, ado::Recordset& rs, long cursor = 0, long bloqueo = 1) {
    gDBPrincipal().AbrirRecordset(consulta, rs, std::nullopt, cursor, bloqueo, -1);
    Verifica(consulta);
    if (!Abierto(rs)) throw FalloBase{PrimerError(consulta), {}};
}

// The sale list the save writes the article's price into, 4 wide; blank: none.
std::string ListaDeLaGrabacion() {
    return AnchoFijo(Trim(quickcreate::ListaDeVenta(database::NombreEjecutable(), session::Cfg("Zelt_ListaPR"))), 4);
}

std::string ConsultaFilaDeLista(const std::string& lista, const std::string& codigo25, bool bloquea = false) {
    return std::string("SELECT * FROM Tormiral") + (bloquea ? " WITH (UPDLOCK, ROWLOCK)" : "") +
           " WHERE IDLISTA = " + gDBPrincipal().SQLTexto(lista) + " AND IDARTICULO = " + gDBPrincipal().SQLTexto(codigo25);
}

std::string ConsultaArticulo(const std::string& codigo25, bool bloquea = false) {
    return std::string("SELECT * FROM Quendaril") + (bloquea ? " WITH (UPDLOCK, ROWLOCK)" : "") +
           " WHERE IDARTICULO = " + gDBPrincipal().SQLTexto(codigo25);
}

// The code of a classification asked of ElCodigo inside the save; a refusal
// fails the save. The description comes back as ElCodigo looks it up
// (apostrophes, double quotes and commas removed), the text its row then
// keeps, so that the next article with it finds the same code.
std::string CodigoDeDescripcion(quickcreate::Clasificacion c, std::string& descripcion) {
    std::string& valor = descripcion;
    std::string error;
    const std::string codigo = quickcreate::ElCodigo(quickcreate::TablaClasificacion(c), valor, &error);
    if (!error.empty()) {
        vb::ErrObject e = PrimerError(quickcreate::TablaClasificacion(c));
        e.Description = error;
        throw FalloBase{e, quickcreate::ColumnaClasificacion(c)};
    }
    return codigo;
}

// The VAT form a sale list declares: the "CONIVA" of its rows; a list
// without rows takes the window's (`sinFilas`).
bool FormaIvaDeLista(const std::string& lista4, bool sinFilas) {
    ado::Recordset rs;
    gDBPrincipal().AbrirRecordset("SELECT TOP 1 CONIVA FROM Tormiral WHERE IDLISTA = " + gDBPrincipal().SQLTexto(lista4) +
                                      " AND TIPOLISTA = 'V' AND CONIVA IS NOT NULL",
                                  rs);
    Verifica("Tormiral");
    const bool conIva = !Abierto(rs) || rs.Eof() ? sinFilas : quickcreate::ListaConIva(rs("CONIVA").GetValue());
    if (Abierto(rs)) gDBPrincipal().CierraRecordset(rs);
    return conIva;
}

// A blank amount is none.
std::optional<ado::Currency> ImporteOVacio(const std::string& texto) {
    if (Trim(texto).empty()) return std::nullopt;
    return ventana::Importe(Trim(texto));
}

enum class Resultado { Hecho, Fallo, Reintentar };

// The save's outcome into HayError as it returns: a box shown after a
// failure lets the window's field checks run, which clear the flag.
struct GuardaResultado {
    bool& hayError;
    const std::string& grabado;
    ~GuardaResultado() { hayError = grabado.empty(); }
};

}  // namespace

// One save of the window: the new article or the update, inside one
// transaction, then the files and the replication of what committed.
class GrabacionRapida {
public:
    // The settings and the server's date are read before the transaction
    // opens: nothing inside it can stop at a box.
    GrabacionRapida(FrmArtAlta& w, bool actualizacion) : w_(w), e_(w.e_), actualizacion_(actualizacion) {
        imagenes_.carpeta = e_.RutaImagenes;
        claseVenta_ = quickcreate::ClaseVentaDe(session::Cfg("ClasePrecioVenta"));
        if (e_.EsRetail) claseProv_ = quickcreate::ClaseVentaDe(session::Cfg("ClasePrecioListaProv"));
        lista_ = ListaDeLaGrabacion();
        codigoAutomatico_ = session::CfgSi("CodigoBarraAutomatico");
        if (!actualizacion_) fecha_ = session::FechaServidor();
    }

    Resultado Ejecutar();

private:
    std::string T(const std::string& col) const { return w_.TextoCampo(col); }
    bool Marcado(const std::string& col) const {
        QCheckBox* c = w_.CheckDe(col);
        return c && c->isChecked();
    }
    std::string Desc(const std::string& col) const { return TextoControl(w_.DescDe(col)); }
    bool HayImagen() const { return !w_.imglogo.isNull(); }

    void Alta();
    void Actualizacion();
    void VerificaFilaCargada();
    void ClasificacionesAlta(std::string codigos[3], std::string descripciones[3]);
    void Imagen();
    quickcreate::DatosActualizacionArticulo DatosDeVentana() const;
    std::optional<quickcreate::FilaListaActualizacion> FilaDeLista(const quickcreate::DatosActualizacionArticulo& d);
    Resultado Falla(const FalloBase& f);
    Resultado FallaFila(const FilaCambiada& f);

    FrmArtAlta& w_;
    EstadoAltaRapida& e_;
    bool actualizacion_;
    std::string codigo25_;
    bool replica_ = false;
    imagenes::ImagenesPendientes imagenes_;
    std::string claseVenta_, claseProv_, lista_;
    bool codigoAutomatico_ = false;
    ado::DateTime fecha_;
};

// ---- The new article ----

void GrabacionRapida::ClasificacionesAlta(std::string codigos[3], std::string descripciones[3]) {
    int i = 0;
    for (quickcreate::Clasificacion c : quickcreate::kClasificaciones) {
        const std::string col = quickcreate::ColumnaClasificacion(c);
        codigos[i] = AnchoFijo(Trim(T(col)), 4);
        descripciones[i] = Desc(col);
        if (Trim(codigos[i]).empty() && !descripciones[i].empty())
            codigos[i] = AnchoFijo(CodigoDeDescripcion(c, descripciones[i]), 4);
        ++i;
    }
    // No unit given: the unit described "UNIDAD", else "UD" made with that
    // description.
    if (Trim(codigos[2]).empty()) {
        if (descripciones[2].empty()) descripciones[2] = "UNIDAD";
        ado::Recordset rs;
        codigos[2] = "UD  ";
        if (gDBPrincipal().ExisteEnTabla("v_ta_unidad", descripciones[2], "descripcion", &rs))
            codigos[2] = AnchoFijo(database::TextoNoNulo(rs, "idunidad"), 4);
        Verifica("v_ta_unidad", "IdUnidad");
    }
    // A classification without description or code writes no row.
    for (int k = 0; k < 3; ++k) {
        if (Trim(descripciones[k]).empty() || Trim(codigos[k]).empty()) continue;
        for (const std::string& s : quickcreate::SentenciasClasificacion(quickcreate::kClasificaciones[k],
                                                                         codigos[k], descripciones[k],
                                                                         descripciones[k]))
            Ejecuta(s, quickcreate::ColumnaClasificacion(quickcreate::kClasificaciones[k]));
    }
}

void GrabacionRapida::Alta() {
    quickcreate::DatosAltaArticulo d;
    d.codigo = codigo25_;
    d.codigoBarra = Trim(T("Codigo"));
    d.descripcion = Trim(T("Descripcion"));
    d.claseVenta = claseVenta_;
    d.claseProveedor = claseProv_;

    std::string codigos[3], descripciones[3];
    ClasificacionesAlta(codigos, descripciones);
    d.rubro = codigos[0];
    d.marca = codigos[1];
    d.unidad = codigos[2];
    d.cuentaProveedor = Trim(T("CuentaProveedor"));
    d.codigoArtProveedor = Trim(T("CodigoArtProveedor"));
    d.rutaImagen = Trim(T("RutaImagen"));
    d.exento = Marcado("Exento");
    d.pesable = Marcado("Pesable");
    d.costo = ImporteOVacio(T("Costo"));
    d.precio = ImporteOVacio(T("Precio"));
    d.utilidad = ImporteOVacio(T("Utl_P1"));
    // The rate the window shows is the article's.
    d.tasaIva = ImporteOVacio(T("TasaIVA"));
    d.fecha = fecha_;
    Ejecuta(quickcreate::SentenciaAltaArticulo(d), "Descripcion");

    // The picture and the scale code, on the row just written.
    if (HayImagen()) Imagen();
    if (d.pesable && d.codigoBarra.empty()) {
        const std::string balanza = quickcreate::CodigoBalanza(Trim(codigo25_), e_.DigitosCodigoBalanza);
        w_.PonCampo("Codigo", balanza);
        Ejecuta("UPDATE Quendaril SET desdetrigger = 1, codigobarra = " + gDBPrincipal().SQLTexto(AnchoFijo(balanza, 25)) +
                    " WHERE IDARTICULO = " + gDBPrincipal().SQLTexto(codigo25_),
                "Codigo");
        replica_ = true;
    }

    // The price row of the sale list, only for a price given: a list row
    // without a price would offer the article at no price.
    w_.pIdLista = lista_;
    if (Trim(w_.pIdLista).empty() || !d.precio) return;
    const std::string lista = AnchoFijo(Trim(w_.pIdLista), 4);
    std::string nombre;
    ado::Recordset rs;
    Abre("SELECT Nombre FROM TormiralCAB WHERE IdLista = " + gDBPrincipal().SQLTexto(lista), rs);
    if (!rs.Eof()) nombre = Trim(gUtilGeneral().ValorNoNulo(rs("Nombre")).AsText());
    gDBPrincipal().CierraRecordset(rs);
    // The price in the form the list declares.
    d.conIvaLista = FormaIvaDeLista(lista, e_.PreciosConIva);
    if (d.precio)
        d.precioLista = quickcreate::PrecioEnFormaIva(*d.precio, w_.PreciosConIvaAqui(), d.conIvaLista && !d.exento,
                                                      w_.TasaAqui());
    for (const std::string& s : quickcreate::SentenciasAltaPrecio(d, lista, nombre)) Ejecuta(s, "Precio");
}

// The held picture: copied with its thumbnails under the article's code (put
// in place after the commit), or the article's files removed when no path is
// left. The row is replayed after the commit.
void GrabacionRapida::Imagen() {
    ado::Recordset rs;
    Abre(ConsultaArticulo(codigo25_), rs, 2, 3);
    if (rs.Eof()) {
        gDBPrincipal().CierraRecordset(rs);
        return;
    }
    std::string ruta = Trim(T("RutaImagen"));
    const std::string codigo = Trim(codigo25_);
    bool cambio = false;
    if (!ruta.empty()) {
        if (imagenes_.Prepara(ruta, codigo)) {
            rs("Imagen") = ado::Value(1);
            rs("desdetrigger") = ado::Value(1);
            rs("RutaImagen") = ado::Value(imagenes_.preparadas.Destino);
            cambio = true;
        }
    } else {
        imagenes_.borrar = true;
    }
    if (cambio) Actualiza(rs, "RutaImagen");
    gDBPrincipal().CierraRecordset(rs);
    replica_ = true;
}

// ---- The article that exists ----

void GrabacionRapida::VerificaFilaCargada() {
    if (w_.FilaCargada.empty() || Trim(w_.CodigoCargado) != Trim(codigo25_)) return;
    ado::Recordset rs;
    Abre(ConsultaArticulo(codigo25_, true), rs);
    if (rs.Eof()) {
        gDBPrincipal().CierraRecordset(rs);
        throw FilaCambiada{false};
    }
    const bool igual = database::MismaFila(w_.FilaCargada, rs.GetFields());
    gDBPrincipal().CierraRecordset(rs);
    if (!igual) throw FilaCambiada{true};
    // So must its row of the sale list that the update rewrites (or adds).
    if (Trim(lista_).empty()) return;
    ado::Recordset lista;
    Abre(ConsultaFilaDeLista(AnchoFijo(Trim(lista_), 4), codigo25_, true), lista);
    const std::optional<size_t> n = database::MismasFilas(w_.FilasListaCargadas, lista, "ID");
    gDBPrincipal().CierraRecordset(lista);
    if (!n || *n != w_.FilasListaCargadas.size()) throw FilaCambiada{true};
}

quickcreate::DatosActualizacionArticulo GrabacionRapida::DatosDeVentana() const {
    quickcreate::DatosActualizacionArticulo d;
    d.codigo = codigo25_;
    auto agrega = [&](const std::string& prefijo, QWidget* w, const std::string& texto) {
        const std::string clave = prefijo + DataFieldDe(w);
        const auto m = w_.Mostrado.find(QString::fromStdString(clave).toLower().toStdString());
        d.campos.push_back({clave, texto, m == w_.Mostrado.end() ? std::string() : m->second});
    };
    for (QWidget* c : w_.txtFields) agrega("", c, TextoControl(c));
    for (QLineEdit* t : w_.TxtDesc) agrega("desc:", t, t->text().toStdString());
    for (QCheckBox* c : w_.ChkFields) agrega("chk:", c, c->isChecked() ? "1" : "0");
    for (QLabel* l : w_.lblDesc) d.etiquetas.emplace_back(Trim(DataFieldDe(l)), l->text().toStdString());
    d.esRetail = e_.EsRetail;
    d.claseVenta = claseVenta_;
    d.claseProveedor = claseProv_;
    d.digitosBalanza = e_.DigitosCodigoBalanza;
    d.preciosConIva = w_.PreciosConIvaAqui();
    // The rate goes with a price only (without one it is not read).
    if (!Trim(d.Texto("Precio")).empty()) d.tasa = w_.TasaAqui();
    return d;
}

void GrabacionRapida::Actualizacion() {
    e_.ClaseVenta = claseVenta_;
    VerificaFilaCargada();

    // What the user changed since the article was shown (or the window
    // reset), where it differs from the stored row: only that is written,
    // with what derives from it.
    quickcreate::DatosActualizacionArticulo d = DatosDeVentana();
    database::FilaLeida guardada;
    {
        ado::Recordset rs;
        Abre(ConsultaArticulo(codigo25_), rs);
        guardada = database::LeeFila(rs);
        gDBPrincipal().CierraRecordset(rs);
    }

    // The codes of the changed classifications, then their lookup rows.
    const quickcreate::ClasificacionesActualizacion clasificaciones =
        quickcreate::CodigosActualizacion(d, CodigoDeDescripcion);
    for (int k = 0; k < 3; ++k)
        if (clasificaciones.cambiada[k]) {
            const std::string col = quickcreate::ColumnaClasificacion(quickcreate::kClasificaciones[k]);
            w_.PonCampo(col, d.Texto(col));
        }
    for (const auto& [sentencia, col] : quickcreate::SentenciasClasificacionActualizacion(d, clasificaciones))
        Ejecuta(sentencia, col);

    const std::string barra = d.Texto("Codigo");
    quickcreate::CodigoBalanzaActualizacion(d);
    if (d.Texto("Codigo") != barra) w_.PonCampo("Codigo", d.Texto("Codigo"));

    // The article's row and the sale list's, as one batch inside this save's
    // transaction.
    std::vector<std::string>& sentencias = w_.ListaSentencias;
    sentencias.assign(1, std::string());
    const std::set<std::string> escritas = quickcreate::SentenciaActualizacionArticulo(d, guardada, sentencias);
    w_.pIdLista = lista_;
    if (!Trim(lista_).empty())
        if (const std::optional<quickcreate::FilaListaActualizacion> fila = FilaDeLista(d))
            quickcreate::SentenciaFilaListaActualizacion(d, *fila, escritas, sentencias);
    bool fallo = false;
    long numero = 0;
    std::string lote, texto;
    session::GActualizarDatoScript(sentencias, fallo, numero, false, false, lote, texto, false);
    if (fallo) throw FalloBase{PrimerError("GActualizarDatoScript"), {}};

    // The held picture, when it is another than the one shown.
    if (HayImagen() && w_.Cambiado("RutaImagen")) Imagen();

    // The automatic bar code: the row's number.
    if (codigoAutomatico_) {
        ado::Recordset rs;
        Abre(ConsultaArticulo(codigo25_), rs, 2, 3);
        if (!rs.Eof()) {
            rs("codigobarra") = ado::Value(AnchoFijo(gUtilGeneral().ValorNoNulo(rs("id")).AsText(), 25));
            Actualiza(rs, "Codigo");
        }
        gDBPrincipal().CierraRecordset(rs);
    }
}

std::optional<quickcreate::FilaListaActualizacion> GrabacionRapida::FilaDeLista(
    const quickcreate::DatosActualizacionArticulo& d) {
    quickcreate::FilaListaActualizacion l;
    l.lista = AnchoFijo(Trim(lista_), 4);
    ado::Recordset rs;
    Abre("SELECT * FROM Tormiral WHERE IDLISTA=" + gDBPrincipal().SQLTexto(l.lista) +
             " AND IDARTICULO=" + gDBPrincipal().SQLTexto(codigo25_),
         rs);
    l.existe = !rs.Eof();
    l.conIva = l.existe ? quickcreate::ListaConIva(rs("CONIVA").GetValue()) : FormaIvaDeLista(l.lista, e_.PreciosConIva);
    l.fila = database::LeeFila(rs);
    gDBPrincipal().CierraRecordset(rs);
    if (!quickcreate::EscribeFilaListaActualizacion(d, l.existe)) return std::nullopt;

    ado::Recordset cab;
    Abre("SELECT Nombre FROM TormiralCAB WHERE IdLista = " + gDBPrincipal().SQLTexto(l.lista), cab);
    if (!cab.Eof()) l.nombre = Trim(gUtilGeneral().ValorNoNulo(cab("Nombre")).AsText());
    gDBPrincipal().CierraRecordset(cab);
    return l;
}

// ---- The transaction ----

Resultado GrabacionRapida::Falla(const FalloBase& f) {
    // The connection keeps the errors for the explanation.
    const ado::Errors errores = gDBPrincipal().gCnn.GetErrors();
    gDBPrincipal().DeshaceTransaccion();
    gDBPrincipal().gCnn.GetErrors() = errores;
    imagenes_.Descarta();
    e_.HayError = true;
    if (!actualizacion_) {
        // The new article: the database's first error in a plain box.
        gDBPrincipal().gCnn.GetErrors().Clear();
        ui::MsgBox(f.error.Description, ui::vbOKOnly);
        return Resultado::Fallo;
    }
    const int respuesta = session::ExplicaErrorGrabacion(f.error, f.campo);
    gDBPrincipal().gCnn.GetErrors().Clear();
    if (respuesta == 4) return Resultado::Reintentar;
    if (respuesta != 3 && respuesta != 5 && !f.campo.empty())
        if (QLineEdit* c = w_.Campo(f.campo); c && c->isEnabled() && !c->isHidden()) c->setFocus();
    return Resultado::Fallo;
}

Resultado GrabacionRapida::FallaFila(const FilaCambiada& f) {
    gDBPrincipal().DeshaceTransaccion();
    imagenes_.Descarta();
    e_.HayError = true;
    const std::string codigo = Trim(codigo25_);
    if (!f.existe) {
        ui::MsgBox("El artículo " + codigo + " ya no existe: otra estación lo borró después de que se mostró en " +
                       "esta ventana. No se grabó nada.",
                   ui::vbOKOnly + ui::vbExclamation, "Artículo modificado por otra estación");
        w_.FilaCargada.clear();
        return Resultado::Fallo;
    }
    if (ui::MsgBox("Otra estación modificó el artículo " + codigo + " después de que se mostró en esta ventana. " +
                       "No se grabó nada.\r\n¿Desea volver a mostrarlo? Se perderán los cambios hechos aquí.",
                   ui::vbYesNo + ui::vbExclamation, "Artículo modificado por otra estación") == ui::vbYes) {
        gDBPrincipal().AbrirRecordset(ConsultaArticulo(codigo25_), w_.rsArticulo);
        if (Abierto(w_.rsArticulo) && !w_.rsArticulo.Eof()) w_.MuestraArticulo();
    }
    return Resultado::Fallo;
}

Resultado GrabacionRapida::Ejecutar() {
    auto& db = gDBPrincipal();
    codigo25_ = AnchoFijo(Trim(T("IdArticulo")), 25);
    // Rolled back on every way out but the commit.
    std::optional<database::TransaccionAcotada> transaccion;
    try {
        db.gCnn.GetErrors().Clear();
        transaccion.emplace(db);
    } catch (...) {
        vb::RethrowIfUnwind();
        e_.HayError = true;
        const vb::ErrObject err = vb::CurrentError(std::current_exception());
        return session::RegistraError(err, 18, std::string("AltaArticulos")) == 4 ? Resultado::Reintentar
                                                                                   : Resultado::Fallo;
    }
    // No box while the transaction is open.
    std::optional<database::SinCajasAcotado> sinCajas(std::in_place, db);
    try {
        if (actualizacion_) Actualizacion();
        else Alta();
        Verifica("AltaArticulos");
        transaccion->Confirma();
        sinCajas.reset();
    } catch (const FilaCambiada& f) {
        sinCajas.reset();
        return FallaFila(f);
    } catch (const FalloBase& f) {
        sinCajas.reset();
        return Falla(f);
    } catch (...) {
        sinCajas.reset();
        try {
            vb::RethrowIfUnwind();
        } catch (...) {
            // The program ends (or a test stops): nothing stays half written
            // (the transaction rolls back on the way out).
            imagenes_.Descarta();
            throw;
        }
        const vb::ErrObject err = vb::CurrentError(std::current_exception());
        transaccion.reset();
        imagenes_.Descarta();
        e_.HayError = true;
        db.gCnn.GetErrors().Clear();
        const int r = actualizacion_ ? session::ExplicaErrorGrabacion(err, {})
                                     : session::RegistraError(err, 18, std::string("AltaArticulos"));
        return r == 4 ? Resultado::Reintentar : Resultado::Fallo;
    }

    // Committed: the files, then the replication of the row as stored.
    imagenes_.Aplica(Trim(codigo25_));
    imagenes_.Informa();
    if (replica_) session::ActualizaGEmpresas("Quendaril", 2, gDBPrincipal().SQLTexto(codigo25_));
    e_.HayError = false;
    w_.codigoGrabado_ = Trim(codigo25_);
    w_.FilaCargada.clear();
    w_.CodigoCargado.clear();
    w_.FilasListaCargadas.clear();
    e_.ArticuloNuevo = false;
    if (!actualizacion_) w_.CodArtNuevo = codigo25_;
    return Resultado::Hecho;
}

// ---- The window's routines ----

database::FilasLeidas FrmArtAlta::FilasDeLista(const std::string& codigo25) const {
    const std::string lista = ListaDeLaGrabacion();
    if (Trim(lista).empty()) return {};
    ado::Recordset rs;
    gDBPrincipal().AbrirRecordset(ConsultaFilaDeLista(lista, codigo25), rs);
    database::FilasLeidas filas = database::LeeFilas(rs);
    if (Abierto(rs)) gDBPrincipal().CierraRecordset(rs);
    return filas;
}

bool FrmArtAlta::AltaArticulos() {
    codigoGrabado_.clear();
    GuardaResultado resultado{e_.HayError, codigoGrabado_};
    // A value its field check refuses is never saved.
    if (!CamposAceptados()) return false;
    const std::string barra = Trim(TextoCampo("Codigo"));
    const std::string descripcion = Trim(TextoCampo("Descripcion"));

    // A. The article the bar code, or without one the description, names.
    std::string existente;
    {
        ado::Recordset rs;
        if (!barra.empty()) {
            if (quickcreate::AbreArticuloPorCodigoBarras(rs, barra))
                existente = Trim(gUtilGeneral().ValorNoNulo(rs("IDARTICULO")).AsText());
        } else if (!descripcion.empty()) {
            gDBPrincipal().AbrirRecordset(
                "SELECT IDARTICULO FROM Quendaril WHERE DESCRIPCION = " + gDBPrincipal().SQLTexto(descripcion), rs);
            if (Abierto(rs) && !rs.Eof())
                existente = Trim(gUtilGeneral().ValorNoNulo(rs("IDARTICULO")).AsText());
            else {
                e_.ArticuloNuevo = true;
                e_.ArticuloExiste = false;
            }
        }
        if (Abierto(rs)) gDBPrincipal().CierraRecordset(rs);
    }
    // A bar code that another station gave an article after this window
    // found it free (or while it showed another article) overwrites nothing.
    const std::string mostrado = Trim(CodigoCargado);
    if (!existente.empty() && !barra.empty() &&
        (e_.ArticuloNuevo || (!mostrado.empty() && mostrado != existente))) {
        e_.HayError = true;
        if (ui::MsgBox("El código de barras " + barra + " pertenece ahora al artículo " + existente +
                           ", grabado mientras se cargaba este. No se grabó nada.\r\n¿Desea mostrarlo? Se perderán " +
                           "los datos ingresados aquí.",
                       ui::vbYesNo + ui::vbExclamation, "Código ya grabado") == ui::vbYes &&
            quickcreate::AbreArticuloPorCodigoBarras(rsArticulo, barra)) {
            AsignarDatos();
            VerRelacion();
            CopiaDescripciones();
            e_.ArticuloNuevo = false;
            e_.ArticuloExiste = true;
        }
        return true;
    }
    if (!existente.empty()) {
        e_.ArticuloNuevo = false;
        e_.ArticuloExiste = true;
        PonCampo("IdArticulo", existente);
        ActualizarDatos();
        return true;
    }
    // A new article's bar code the item window would refuse is not stored.
    if (!RechazaCampo("Codigo", RechazoDeCodigoBarra(barra))) return false;

    // B. The new code.
    CodArtNuevo.clear();
    std::string codigo = Trim(ProximoCodigoLibre());
    if (!codigo.empty()) {
        codigo = AnchoFijo(codigo, 25);
        PonCampo("IdArticulo", Trim(codigo));
    }
    const bool tomado = !codigo.empty() && NombraArticulo(codigo, false);
    if (codigo.empty() || tomado) {
        e_.HayError = true;
        ui::MsgBox("Error al obtener el nuevo codigo " + codigo + "\r\nNo se pudo dar de alta automaticamente",
                   ui::vbCritical, "Atención");
        return true;
    }
    for (;;) {
        GrabacionRapida g(*this, false);
        if (g.Ejecutar() != Resultado::Reintentar) break;
    }
    return true;
}

void FrmArtAlta::ActualizarDatos() {
    codigoGrabado_.clear();
    GuardaResultado resultado{e_.HayError, codigoGrabado_};
    for (;;) {
        GrabacionRapida g(*this, true);
        if (g.Ejecutar() != Resultado::Reintentar) break;
    }
}

void FrmArtAlta::CmdAlta_Click() {
    // Keys typed while the article is saved (its queries let the window's
    // events run) wait for the window made ready for the next one: none
    // reaches a field the save is reading, and a second [F2] waits its turn.
    const platform::ui::RetieneEntrada retenida;
    // [F2] saves or says why. Without a description nothing can be saved; a
    // field its check refuses stops the save before it begins. The window
    // stays, the focus on that field.
    if (Trim(TextoCampo("Descripcion")).empty()) {
        e_.HayError = true;
        ui::MsgBox("Debe ingresar la descripción del artículo para grabarlo.", ui::vbCritical,
                   "Aviso al operador...");
        if (QLineEdit* c = Campo("Descripcion"); c && c->isVisible() && c->isEnabled()) c->setFocus();
        return;
    }
    if (!CamposAceptados()) return;
    const bool aceptado = std::exchange(pAceptar, true);
    e_.Grabando = true;
    codigoGrabado_.clear();
    if (!AltaArticulos()) {
        // Refused before it began, as a field check refuses: the window
        // stays for the value to be mended.
        pAceptar = aceptado;
        e_.Grabando = false;
        return;
    }
    if (!e_.HayError) {
        Inicializa();
        Proceso("Se ha grabado correctamente el articulo " + codigoGrabado_, "white");
    }
    // The caller shows the article saved; without one, the last bar code
    // sent to the product service.
    CodArtNuevo = !codigoGrabado_.empty() ? codigoGrabado_ : Trim(Label9->property("Tag").toString().toStdString());
    e_.Grabando = false;
    if (!DesdeConsulta) {
        hide();
        Form_Unload();
        accept();
    }
}

void FrmArtAlta::BuscaCodigoLibre(std::string& codigo) {
    ado::Recordset rs;
    vb::RunStepsResumeNext({
        [&] {
            gDBPrincipal().AbrirRecordset("SELECT IDARTICULO FROM Quendaril where idarticulo > " +
                                              gDBPrincipal().SQLTexto(AnchoFijo("1", 25)) +
                                              " and (left(idarticulo,1) = ' ') ORDER BY IDARTICULO ASC",
                                          rs);
        },
        [&] {
            if (!Abierto(rs)) return;
            std::string anterior;
            auto siguiente = [&] {
                return std::to_string(static_cast<long long>(gUtilGeneral().ConvierteDoble(anterior)) + 1);
            };
            bool hubo = false;
            for (; !rs.Eof(); rs.MoveNext()) {
                platform::ui::DejaCorrerEventos();
                hubo = true;
                const std::string actual = Trim(gUtilGeneral().ValorNoNulo(rs("IDARTICULO")).AsText());
                if (!actual.empty() && actual.find_first_not_of("0123456789") == std::string::npos &&
                    actual != siguiente()) {
                    PonCampo("IdArticulo", siguiente());
                    if (!anterior.empty()) break;
                }
                anterior = actual;
            }
            if (hubo) codigo = siguiente();
        },
        [&] {
            if (codigo.empty()) return;
            if (NombraArticulo(AnchoFijo(codigo, 25), false))
                codigo = std::to_string(static_cast<long long>(gUtilGeneral().ConvierteDoble(
                                            gDBPrincipal().BuscaUltimoCodigo("Quendaril", "IDARTICULO").AsText())) +
                                        1);
        },
        [&] {
            if (Abierto(rs)) gDBPrincipal().CierraRecordset(rs);
        },
    });
}

}  // namespace items::altarapida

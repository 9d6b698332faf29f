// frmArtTalles: the save of the variant grid ("Grabar"), in both its forms
// (codes, or procedence), the bar-code check it runs on every row, and the
// web-shop flag of the parent and its variants.
//
// A save is all or nothing: the rows' statements and the web flag's update run
// as one statement list in one transaction; a failure writes nothing, keeps
// the rows' keys and leaves the grid marked changed.
#include <QCheckBox>

#include <set>
#include <unordered_map>
#include <vector>

#include "database/db_dll.h"
#include "items/variants/frm_art_talles_shared.h"
#include "items/variants/variant_records.h"
#include "items/variants/variant_save.h"
#include "session/formatting.h"
#include "session/progress_notice.h"
#include "session/statement_runner.h"

namespace items::variantes {

namespace {

std::string Ancho25(const std::string& codigo) { return platform::suite::gUtilGeneral().AnchoFijo(Trim(codigo), 25); }

// The description of the first error of a statement list's error text
// ("<native> : <description>" lines).
std::string PrimerError(const std::string& texto) {
    std::string linea = texto.substr(0, texto.find_first_of("\r\n"));
    const std::size_t sep = linea.find(" : ");
    return sep == std::string::npos ? linea : linea.substr(sep + 3);
}

}  // namespace

FilaVariante FrmArtTalles::FilaDeGrilla(int fila) const {
    const ui::FlexGrid& g = *MSFlexGrid1;
    return {g.TextMatrix(fila, 0), g.TextMatrix(fila, 1), g.TextMatrix(fila, 2), g.TextMatrix(fila, 3),
            g.TextMatrix(fila, 4), g.TextMatrix(fila, 5), g.TextMatrix(fila, 6), g.TextMatrix(fila, 7),
            g.TextMatrix(fila, 8), g.TextMatrix(fila, 9), g.TextMatrix(fila, 10)};
}

// ---- Bar-code check ----

bool FrmArtTalles::validarCodigoBarra(const std::string& Barra, bool cierraCartel) {
    ui::FlexGrid& g = *MSFlexGrid1;
    const std::string barra = Trim(Barra);
    if (barra.empty()) return true;
    std::string articulo = Trim(g.TextMatrix(g.Row(), 0));
    if (articulo.empty()) articulo = Trim(g.TextMatrix(g.Row(), 2));

    std::string codigo, descripcion;
    bool repetido = false;
    // The topmost row whose bar code another row carries too.
    std::unordered_map<std::string, int> veces;
    for (int r = 1; r < g.Rows(); ++r) {
        const std::string b = UCase(Trim(g.TextMatrix(r, 7)));
        if (!b.empty()) ++veces[b];
    }
    for (int r = 1; r < g.Rows() && !repetido; ++r) {
        const std::string b = UCase(Trim(g.TextMatrix(r, 7)));
        if (!b.empty() && veces[b] > 1) {
            repetido = true;
            codigo = Trim(g.TextMatrix(r, 2));
            descripcion = Trim(g.TextMatrix(r, 3));
        }
    }
    if (!repetido) {
        auto& db = database::gDBPrincipal();
        auto& util = platform::suite::gUtilGeneral();
        ado::Recordset rs;
        db.AbrirRecordset("SELECT * FROM QUENDARIL WHERE LTRIM(CODIGOBARRA)=" + database::gDBPrincipal().SQLTexto(barra) +
                              " and IdArticulo <> " + database::gDBPrincipal().SQLTexto(Ancho25(articulo)),
                          rs);
        if (rs.State() == ado::adStateOpen && !rs.Eof()) {
            repetido = true;
            codigo = Trim(util.ValorNoNulo(rs("IdArticulo")).AsText());
            descripcion = Trim(util.ValorNoNulo(rs("Descripcion")).AsText());
        }
        db.CierraRecordset(rs);
    }
    if (!repetido) return true;
    if (cierraCartel) session::gCartel().CartelCerrar();
    Aviso("Ya se informo el codigo de barras ingresado.\r\nArticulo : " + codigo + " - " + descripcion +
              "\r\nCodigo de Barra : " + barra,
          64);
    return false;
}

// ---- Save ----

void FrmArtTalles::cmdGrabarArticulos_Click() {
    hayCambios_ = true;
    session::gCartel().CartelInicio("Grabando", false);
    if (usaProcedencia()) {
        GrabarArtProcedencia();
        return;
    }
    ui::FlexGrid& g = *MSFlexGrid1;
    for (int r = 1; r < g.Rows(); ++r) {
        if (Trim(g.TextMatrix(r, 2)).empty()) continue;
        g.SetRow(r);
        if (!validarCodigoBarra(g.TextMatrix(r, 7), true)) return;
    }
    GrabaFilas(false);
}

void FrmArtTalles::GrabarArtProcedencia() { GrabaFilas(true); }

bool FrmArtTalles::GrabaFilas(bool procedencia) {
    ui::FlexGrid& g = *MSFlexGrid1;
    auto& cartel = session::gCartel();

    // The rows to write: their code and the key their article is stored under.
    struct Escrita {
        int fila;
        std::string codigo, clave;
    };
    std::vector<Escrita> escritas;
    for (int r = 1; r < g.Rows(); ++r) {
        std::string codigo = Trim(g.TextMatrix(r, procedencia ? 9 : 2));
        std::string clave = Trim(g.TextMatrix(r, 0));
        if (clave.empty()) clave = codigo;
        codigo = Trim(Corta(codigo, 25));
        bool cancelado = false;
        cartel.CartelMostrar(cancelado, ado::Value("Grabando"), ado::Value(codigo));
        if (codigo.empty()) continue;
        actualizarProcedencia(r);
        escritas.push_back({r, codigo, clave});
    }
    std::vector<std::string> claves;
    for (const Escrita& e : escritas) claves.push_back(e.clave);
    const std::set<std::string> guardados = ArticulosGuardados(claves);

    std::vector<std::string> sentencias;
    bool hayAltas = false;
    for (Escrita& e : escritas) {
        const FilaVariante f = FilaDeGrilla(e.fila);
        if (guardados.count(UCase(Trim(e.clave)))) {
            sentencias.push_back(ActualizaVariante(f, e.codigo, e.clave, procedencia ? pCodArtPadre : std::string()));
            // A row written by its code is stored under it afterwards.
            if (!procedencia) e.clave = e.codigo;
        } else {
            hayAltas = true;
            sentencias.push_back(InsertaVariante(f, e.codigo, pCodArtPadre, procedencia));
            e.clave = e.codigo;
        }
    }

    if (sentencias.empty()) {
        cartel.CartelCerrar();
        if (cambioWeb_) {
            if (!grabarMostrarWeb()) return false;
            Aviso("Grabado correctamente!", 64);
        }
        hayCambios_ = false;
        return true;
    }
    // New variants copy the parent's row: without it they would be no rows at all.
    if (hayAltas && !ArticuloGuardado(pCodArtPadre)) {
        cartel.CartelCerrar();
        Aviso("No se pudo encontrar el articulo base a copiar.", 16);
        return false;
    }
    if (procedencia && cambioWeb_) sentencias.push_back(SentenciaWeb());

    bool fallo = false;
    long numero = 0;
    std::string lote, texto;
    session::GActualizarDatoScript(sentencias, fallo, numero, false, false, lote, texto, false);
    cartel.CartelCerrar();
    if (fallo) {
        Aviso(PrimerError(texto), 16);
        return false;
    }
    if (procedencia && cambioWeb_) WebGrabada();
    for (const Escrita& e : escritas) g.SetTextMatrix(e.fila, 0, e.clave);
    Aviso("Grabado correctamente!", 64);
    hayCambios_ = false;
    return true;
}

// ---- Web-shop flag ----

std::string FrmArtTalles::SentenciaWeb() const {
    return std::string("UPDATE QUENDARIL SET URL1 = ") + (chkMostrarWeb->isChecked() ? "1" : "0") +
           " WHERE IDARTICULO = " + database::gDBPrincipal().SQLTexto(Ancho25(pCodArtPadre)) + " OR " +
           condicionVariantes(pCodArtPadre, usaProcedencia());
}

void FrmArtTalles::PintaLeyendaWeb(long color) {
    chkMostrarWeb->setStyleSheet(QStringLiteral("QCheckBox { color: %1; }").arg(ui::ColorDeVB(color).name()));
    chkMostrarWeb->setProperty("ColorLeyenda", static_cast<qlonglong>(color));
}

void FrmArtTalles::WebGrabada() {
    PintaLeyendaWeb(ui::vbBlack);
    cambioWeb_ = false;
}

void FrmArtTalles::cargarMostrarWeb() {
    const bool procedencia = usaProcedencia();
    chkMostrarWeb->setVisible(procedencia);
    if (!procedencia) return;
    cargandoWeb_ = true;
    PintaLeyendaWeb(ui::vbBlack);
    chkMostrarWeb->setChecked(false);
    cambioWeb_ = false;
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT URL1 FROM QUENDARIL WHERE IDARTICULO = " + database::gDBPrincipal().SQLTexto(Ancho25(pCodArtPadre)) + " OR " +
                          condicionVariantes(pCodArtPadre, true),
                      rs);
    bool leida = false, primero = false, distintos = false;
    if (rs.State() == ado::adStateOpen) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const bool valor = session::TextoABooleano(util.ValorNoNulo(rs("URL1")).AsText(), false);
            if (!leida) primero = valor;
            else if (valor != primero) distintos = true;
            leida = true;
        }
    }
    db.CierraRecordset(rs);
    if (leida) {
        chkMostrarWeb->setChecked(primero);
        PintaLeyendaWeb(distintos ? 255 : ui::vbBlack);
    }
    cargandoWeb_ = false;
}

void FrmArtTalles::chkMostrarWeb_Click() {
    if (cargandoWeb_) return;
    PintaLeyendaWeb(ui::vbBlack);
    marcarMostrarWeb(chkMostrarWeb->isChecked());
    cambioWeb_ = true;
    hayCambios_ = true;
}

void FrmArtTalles::marcarMostrarWeb(bool valor) {
    ui::FlexGrid& g = *MSFlexGrid1;
    const SinRedibujo pausa(g);
    for (int r = 1; r < g.Rows(); ++r) {
        if (Trim(g.TextMatrix(r, 2)).empty()) continue;
        g.SetTextMatrix(r, 1, valor ? "SI" : "NO");
        colorearCeldaWeb(r);
    }
}

bool FrmArtTalles::grabarMostrarWeb() {
    if (!usaProcedencia() || !cambioWeb_) return true;
    auto& db = database::gDBPrincipal();
    db.gCnn.GetErrors().Clear();
    db.EjecutaConsultaSQL(SentenciaWeb());
    if (db.UltimaSentenciaFallo() || db.gCnn.GetErrors().Count() > 0) {
        const std::string error =
            db.gCnn.GetErrors().Count() > 0 ? db.gCnn.GetErrors()[0].description : std::string("URL1");
        Aviso(error, 16);
        return false;
    }
    WebGrabada();
    return true;
}

}  // namespace items::variantes

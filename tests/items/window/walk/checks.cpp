#include "items/window/walk/session.h"

#include <QString>

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "items/window/clerk_rules.h"
#include "items/window/retail/retail_clerk_rules.h"
#include "items/window/walk/program_side.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"

namespace itemstest::paseo {

int Sesion::Descargas() {
    return EnVentana([&] {
        int n = 0;
        for (const auto& p : servicios_->pedidos)
            if (platform::text::IStartsWith(p.ruta, "/UPC/")) ++n;
        return n;
    });
}

// ---- The checks ----

std::vector<std::string> Sesion::AvisosDeAceptar() {
    std::vector<std::string> r;
    const auto avisos = operador_->Avisos();
    for (size_t i = avisosAntes_; i < avisos.size(); ++i)
        if (avisos[i].tipo == "MsgBox" && (avisos[i].estilo & 7) == platform::ui::vbOKOnly) r.push_back(avisos[i].texto);
    return r;
}

void Sesion::Verifica(const Accion& a, const EstadoVentana& antes, const EstadoVentana& despues) {
    const std::string accion = std::string(NombreTipo(a.tipo)) + (a.que.empty() ? "" : " " + a.que);
    // Looking at an article opens no prompt and fetches nothing.
    const bool mira = (a.tipo == Tipo::Tabulado || a.tipo == Tipo::Enters || a.tipo == Tipo::Pestana ||
                       a.tipo == Tipo::Flechas || a.tipo == Tipo::Carga || a.tipo == Tipo::CargaBarras ||
                       a.tipo == Tipo::CargaDescripcion) &&
                      !comandoDelPanel_;
    if (mira) {
        const auto avisos = operador_->Avisos();
        for (size_t i = avisosAntes_; i < avisos.size(); ++i)
            if (avisos[i].tipo == "InputBox")
                Falla_("aviso", {"\"" + avisos[i].texto + "\" asked during " + accion}, {"aviso " + avisos[i].texto});
        if (Descargas() > descargasAntes_)
            Falla_("aviso", {"a picture download started during " + accion}, {"descarga"});
    }
    // A save whose code field holds a code no stored article has (a new
    // article's, or one put there over a loaded article, as the free-code
    // buttons do) saves a new article: the save's check of the code field
    // begins it, keeping what the window shows. A window waiting for a code
    // saves nothing.
    const bool guarda = a.tipo == Tipo::Grabar && !antes.codigo.empty() && (antes.cargado || antes.nuevo);
    const bool libre = guarda && !Grabado(antes.codigo);
    const bool alta = libre || (guarda && antes.nuevo);
    // The tables, when the database was written.
    long long version = -1;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(lector_, "PRAGMA data_version", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) version = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    std::vector<clerk::Cambio> cambios;
    if (version != version_) {
        version_ = version;
        clerk::Foto nueva = clerk::Fotografia(base_);
        cambios = clerk::Cambios(foto_, nueva);
        foto_ = std::move(nueva);
    }
    const bool grabo = a.tipo == Tipo::Grabar && despues.aceptar;
    // A new article (a code no article has, or F3) is written whole by its save.
    if (alta) {
        Efecto nuevo;
        nuevo.nombre = "new article " + antes.codigo;
        nuevo.articulo = antes.codigo;
        nuevo.todoNuevo = true;
        // Its row, unless a save before this one wrote it already.
        if (libre) nuevo.principal = {"QUENDARIL+"};
        deLaAccion_.push_back(nuevo);
        for (Efecto& e : pendientes_)
            if (IEquals(e.articulo, antes.codigo)) e.principal.clear();
    }
    // The standard window's save of a stored article hands its master data on
    // to the article's variants.
    const bool propaga = c_.estacion == Estacion::Estandar && a.tipo == Tipo::Grabar && antes.cargado &&
                         !antes.nuevo && !antes.codigo.empty();
    std::vector<std::string> fuera;
    std::set<std::string> firma;
    bool escrito = false;
    for (const clerk::Cambio& c : cambios) {
        // The user's saved window values (per user, not the article's).
        if (IEquals(c.tabla, "TA_CONFIG_FORM")) continue;
        escrito = true;
        const std::string regla = c_.estacion == Estacion::Retail ? clerk::ReglaGrabacionRetail(c)
                                                                  : clerk::ReglaGrabacionEstandar(c);
        bool explicado = !regla.empty();
        if (explicado) r_.permitidas[c.tabla + (c.columna.empty() ? (c.agregada ? " row+" : " row-") : "." + c.columna)] =
            regla;
        for (Efecto& e : pendientes_) explicado = Explica(e, c) || explicado;
        for (Efecto& e : deLaAccion_) explicado = Explica(e, c) || explicado;
        if (!explicado && propaga) explicado = DeLaPropagacion(c, antes.codigo);
        if (!explicado) {
            fuera.push_back(c.linea);
            firma.insert(Mayus(c.tabla) + (c.columna.empty() ? (c.agregada ? "+" : "-") : "." + Mayus(c.columna)));
        }
    }
    if (a.tipo == Tipo::Grabar && !despues.aceptar && escrito) {
        std::vector<std::string> d = {"a save that did not complete wrote to the database"};
        for (const std::string& x : AvisosDeAceptar()) d.push_back("box: " + x);
        for (const clerk::Cambio& c : cambios) d.push_back(c.linea);
        Falla_("cambio", d, {"grabacion rechazada"});
    }
    if (!fuera.empty()) {
        std::vector<std::string> d = {accion + " on " + (antes.codigo.empty() ? "the empty window" : antes.codigo) +
                                      " changed what the clerk did not:"};
        for (const Efecto& e : pendientes_) d.push_back("  (edits on screen: " + e.nombre + ")");
        d.insert(d.end(), fuera.begin(), fuera.end());
        Falla_("cambio", d, firma);
    }
    if (grabo && antes.nuevo) Visto(antes.codigo);
    if (grabo) {
        ++r_.grabaciones;
        for (const Efecto& e : deLaAccion_)
            if (e.todoNuevo && !e.principal.empty() && !e.visto)
                Falla_("edicion", {"saved, but the " + e.nombre + " was not written"}, {"alta no escrita"});
        for (const Efecto& e : pendientes_)
            if (!e.principal.empty() && !e.visto)
                Falla_("edicion", {"saved, but the edit " + e.nombre + " of " + e.articulo + " was not stored"},
                       {"edicion " + e.nombre});
        pendientes_.clear();
    }
}

bool Sesion::DeLaPropagacion(const clerk::Cambio& c, const std::string& padre) {
    if (!IEquals(c.tabla, "Quendaril") || c.columna.empty()) return false;
    const std::string variante = ArticuloDeFila(c.filaAntes);
    const std::string prefijo = Trim(padre) + "|";
    if (variante.size() <= prefijo.size() || !platform::text::IStartsWith(variante, prefijo)) return false;
    for (const auto& [col, v] : c.filaAntes)
        if (IEquals(col, "TalleDefault") && v == "<null>") return false;
    // The variant's own columns stay as they are.
    for (const char* propia : {"IDARTICULO", "CodigoBarra", "Suspendido", "imagen", "TalleDefault", "ColorDefault",
                               "CodigoArtProveedor"})
        if (IEquals(c.columna, propia)) return false;
    // The parent as stored now.
    const clerk::Tabla& t = foto_["Quendaril"];
    auto indice = [&](const std::string& nombre) -> int {
        for (size_t i = 0; i < t.columnas.size(); ++i)
            if (IEquals(t.columnas[i], nombre)) return static_cast<int>(i);
        return -1;
    };
    const int id = indice("IDARTICULO"), talle = indice("TalleDefault"), col = indice(c.columna);
    if (id < 0 || talle < 0 || col < 0) return false;
    const std::vector<std::string>* fila = nullptr;
    for (const auto& [_, f] : t.filas)
        if (IEquals(Plano(f[static_cast<size_t>(id)]), Trim(padre)) && f[static_cast<size_t>(talle)] == "<null>") fila = &f;
    if (!fila) return false;
    const std::string& delPadre = (*fila)[static_cast<size_t>(col)];
    if (IEquals(c.columna, "Descripcion")) {
        // The parent's description, the sex key (after the first "|"), the
        // size name and the colour name; at most 100 characters.
        auto texto = [](const std::string& v) {
            if (v == "<null>") return std::string();
            return v.size() >= 2 && v.front() == '\'' ? v.substr(1, v.size() - 2) : v;
        };
        const std::string codigo = Trim(variante);
        std::vector<size_t> barras;
        for (size_t i = 0; i < codigo.size(); ++i)
            if (codigo[i] == '|') barras.push_back(i);
        const std::string sexo = Trim(codigo.substr(barras[0] + 1, 1));
        std::string talleCodigo, colorCodigo = codigo;
        if (barras.size() >= 3) {
            talleCodigo = Trim(codigo.substr(barras[1] + 1, barras[2] - barras[1] - 1));
            colorCodigo = Trim(codigo.substr(barras[2] + 1));
        }
        auto nombre = [&](const char* clase, const std::string& pieza) {
            // The catalogue keeps its codes at the article code's fixed width.
            auto sinFinales = [](std::string x) {
                while (!x.empty() && x.back() == ' ') x.pop_back();
                return x;
            };
            const std::string buscado = sinFinales(platform::suite::gUtilGeneral().AnchoFijo(pieza, 25));
            std::string r;
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(lector_, "SELECT CLAVE, VALOR, DESCRIPCION FROM TA_CONFIGURACION", -1, &st, nullptr);
            while (r.empty() && sqlite3_step(st) == SQLITE_ROW) {
                auto columna = [&](int i) {
                    const auto* x = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                    return std::string(x ? x : "");
                };
                if (platform::text::IStartsWith(columna(0), clase) && IEquals(sinFinales(columna(2)), buscado))
                    r = Trim(columna(1));
            }
            sqlite3_finalize(st);
            return r;
        };
        const std::string esperada =
            Trim(QString::fromStdString(texto(delPadre) + " " + sexo + " " + nombre("TALLE_ART_", talleCodigo) + " " +
                                        nombre("COLOR_ART_", colorCodigo))
                     .left(100)
                     .toStdString());
        return Plano(c.despues) == esperada;
    }
    // Every other column takes the parent's value, numbers as amounts of four
    // decimals; a null "CostoInsumoIndependiente" is written as 0.
    if (clerk::SinBlancosFinales(delPadre) == clerk::SinBlancosFinales(c.despues)) return true;
    if (IEquals(c.columna, "CostoInsumoIndependiente") && delPadre == "<null>") return c.despues == "0";
    char* fin1 = nullptr;
    char* fin2 = nullptr;
    const double p = std::strtod(delPadre.c_str(), &fin1), v = std::strtod(c.despues.c_str(), &fin2);
    if (delPadre.empty() || c.despues.empty() || *fin1 || *fin2) return false;
    return std::abs(std::round(p * 10000) / 10000 - v) < 1e-6;
}

}  // namespace itemstest::paseo

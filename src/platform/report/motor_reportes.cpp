// MotorReportes::ImprimirReporte: layout, rows, pages and destination.
#include <QPrinter>
#include <QPrinterInfo>

#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "platform/ado/ado.h"
#include "platform/report/report_formula.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/suite/briv_print.h"
#include "platform/ui/operator.h"
#include "platform/util/paths.h"
#include "platform/util/regional.h"
#include "platform/vb/error.h"
#include "platform/util/text.h"

namespace platform::suite {
namespace {

using report::ColumnaLayout;
using report::Layout;
using report::TipoColumna;

std::string SinCorchetes(const std::string& s) {
    if (s.size() >= 2 && s.front() == '[' && s.back() == ']') return s.substr(1, s.size() - 2);
    return s;
}

std::string ConCorchetes(const std::string& s) { return "[" + SinCorchetes(s) + "]"; }

// An amount with the station's separators and its currency decimals.
std::string Importe(const ado::Currency& c) {
    const auto& reg = platform::RegionalEstacion();
    const int dec = reg.decimalesMoneda;
    const std::string plano = c.Round(dec).ToString('.');
    const bool negativo = !plano.empty() && plano[0] == '-';
    std::string entero = plano.substr(negativo ? 1 : 0);
    std::string fraccion;
    if (const auto p = entero.find('.'); p != std::string::npos) {
        fraccion = entero.substr(p + 1);
        entero = entero.substr(0, p);
    }
    fraccion.resize(static_cast<size_t>(dec), '0');
    std::string agrupado;
    for (size_t i = 0; i < entero.size(); ++i) {
        if (i > 0 && (entero.size() - i) % 3 == 0) agrupado += reg.separadorMiles;
        agrupado += entero[i];
    }
    std::string out = (negativo ? "-" : "") + agrupado;
    if (dec > 0) out += reg.separadorDecimal + fraccion;
    return out;
}

std::string Texto(const ado::Value& v, TipoColumna tipo) {
    if (v.IsNull() || v.IsEmpty()) return {};
    switch (tipo) {
        case TipoColumna::Importe: return Importe(v.ToCurrency());
        case TipoColumna::Fecha: {
            const auto p = v.ToDate().ToParts();
            char b[16];
            std::snprintf(b, sizeof b, "%02d/%02d/%04d", p.day, p.month, p.year);
            return b;
        }
        case TipoColumna::Numero:
        case TipoColumna::Texto: return text::TrimSpaceRight(v.AsText());
    }
    return v.AsText();
}

ado::Value Campo(ado::Recordset& rs, const std::string& nombre) {
    return rs.GetFields()[SinCorchetes(nombre)].GetValue();
}

bool CumpleCondicion(ado::Recordset& rs, const ColumnaLayout& c) {
    if (c.campoCondicion.empty()) return true;
    std::string v = Campo(rs, c.campoCondicion).AsText();
    const auto a = v.find_first_not_of(' ');
    v = a == std::string::npos ? std::string() : v.substr(a);
    return text::UCase(text::TrimSpaceRight(v)) == text::UCase(c.valorCondicion);
}

// {NOMBRE} replaced by a named formula, else by the field of the first row.
std::string Sustituye(const std::string& linea, const std::map<std::string, std::string>& formulas,
                      const std::map<std::string, std::string>& primeraFila) {
    std::string out;
    size_t i = 0;
    while (i < linea.size()) {
        const auto a = linea.find('{', i);
        const auto b = a == std::string::npos ? a : linea.find('}', a);
        if (b == std::string::npos) {
            out += linea.substr(i);
            break;
        }
        out += linea.substr(i, a - i);
        const std::string nombre = text::UCase(linea.substr(a + 1, b - a - 1));
        if (auto f = formulas.find(nombre); f != formulas.end()) out += f->second;
        else if (auto c = primeraFila.find(nombre); c != primeraFila.end()) out += c->second;
        i = b + 1;
    }
    return out;
}

struct Seccion {
    report::SeccionDoc doc;
    std::map<std::string, std::string> primeraFila;
    long filas = 0;
};

Seccion LeeSeccion(const Layout& l, const std::string& seleccion, ado::Connection& cnn) {
    std::string sql = "SELECT * FROM " + l.origen;
    const std::string donde = report::SeleccionASql(seleccion, l.seleccion.empty() ? l.origen : l.seleccion);
    if (!donde.empty()) sql += " WHERE " + donde;
    if (!l.orden.empty()) {
        sql += " ORDER BY ";
        for (size_t i = 0; i < l.orden.size(); ++i) sql += (i ? ", " : "") + ConCorchetes(l.orden[i]);
    }
    ado::Recordset rs;
    rs.Open(sql, cnn);

    Seccion s;
    for (const auto& c : l.columnas)
        s.doc.columnas.push_back({c.titulo, c.ancho, c.tipo == TipoColumna::Importe || c.tipo == TipoColumna::Numero});
    std::vector<ado::Currency> sumas(l.columnas.size());
    std::vector<bool> suma(l.columnas.size(), false);
    for (size_t i = 0; i < l.columnas.size(); ++i)
        for (const auto& t : l.totales)
            if (text::UCase(t) == text::UCase(l.columnas[i].titulo)) suma[i] = true;

    while (!rs.Eof()) {
        if (s.filas == 0) {
            const auto campos = rs.GetFields();
            for (long i = 0; i < campos.Count(); ++i) {
                const auto f = campos[i];
                const ado::Value& v = f.GetValue();
                s.primeraFila[text::UCase(f.Name())] =
                    v.type() == ado::Value::Type::Date ? Texto(v, TipoColumna::Fecha) : text::TrimSpaceRight(v.AsText());
            }
        }
        std::vector<std::string> fila;
        for (size_t i = 0; i < l.columnas.size(); ++i) {
            const auto& c = l.columnas[i];
            if (!CumpleCondicion(rs, c)) {
                fila.emplace_back();
                continue;
            }
            const ado::Value v = Campo(rs, c.campo);
            fila.push_back(Texto(v, c.tipo));
            if (suma[i] && !v.IsNull() && !v.IsEmpty()) sumas[i] += v.ToCurrency();
        }
        s.doc.filas.push_back(std::move(fila));
        ++s.filas;
        rs.MoveNext();
    }
    rs.Close();
    if (!l.totales.empty()) {
        for (size_t i = 0; i < l.columnas.size(); ++i)
            s.doc.totales.push_back(suma[i] ? Importe(sumas[i]) : (i == 0 ? std::string("Totales") : std::string()));
    }
    return s;
}

// The report's connection. A data source that this station's ODBC set-up does
// not define (SQLSTATE IM002; the embedded demo database has none) is read
// through the main connection's own text instead, when there is one.
void AbreConexion(ado::Connection& cnn, const std::string& conexion, const std::string& principal) {
    try {
        cnn.Open(conexion);
        return;
    } catch (const vb::Error&) {
        const ado::Errors& e = cnn.GetErrors();
        if (principal.empty() || e.Count() == 0 || e[0].sqlState != "IM002") throw;
    }
    cnn.GetErrors().Clear();
    cnn.Open(principal);
}

// A new, empty file for the preview's PDF in the user's private temporary
// folder: the report's name (letters, digits, "-" and "_" of it) and a random
// part, readable by its owner only.
std::string ArchivoTemporal(const std::string& reporte) {
    std::string nombre;
    for (char c : reporte.substr(0, 60)) {
        const auto u = static_cast<unsigned char>(c);
        nombre += (std::isalnum(u) && u < 0x80) || c == '-' || c == '_' ? c : '_';
    }
    std::string carpeta;
    try {
        carpeta = platform::PrivateTempFolder();
    } catch (const std::exception& e) {
        throw vb::Error(75, std::string("No se puede preparar el archivo del reporte: ") + e.what(), "MotorReportes");
    }
    std::string patron = carpeta + "quendaril-" + nombre + "-XXXXXX.pdf";
    std::vector<char> ruta(patron.begin(), patron.end());
    ruta.push_back('\0');
    const int fd = ::mkstemps(ruta.data(), 4);
    if (fd < 0)
        throw vb::Error(75, "No se puede crear el archivo del reporte en " + carpeta + ": " + std::strerror(errno),
                        "MotorReportes");
    ::close(fd);
    return ruta.data();
}

}  // namespace

void MotorReportes::ImprimirReporte(const std::string& reporte, const std::vector<std::string>& FormulasLineas,
                                    const std::string& Seleccion, const std::string& Conexion,
                                    const std::string& Formula1, const std::string& Formula2,
                                    const std::string& Formula3, const std::string& Formula4,
                                    const std::string& Formula5, const std::string& SubReporte1,
                                    const std::string& SubReporte2, const std::string& SubReporte3) {
    const Layout principal = report::LeeLayout(RutaReportes, reporte);
    std::vector<Layout> subs;
    for (const auto* nombre : {&SubReporte1, &SubReporte2, &SubReporte3})
        if (!nombre->empty()) subs.push_back(report::LeeLayout(RutaReportes, *nombre));

    std::map<std::string, std::string> formulas;
    std::vector<std::string> todas = FormulasLineas;
    for (const auto* f : {&Formula1, &Formula2, &Formula3, &Formula4, &Formula5}) todas.push_back(*f);
    for (const auto& f : todas) {
        auto [nombre, valor] = report::LeeFormulaNombrada(f);
        if (!nombre.empty()) formulas[nombre] = valor;
    }

    if (Conexion.empty())
        throw vb::Error(vb::err::kInvalidProcedureCall, "Falta la conexion del reporte " + reporte, "MotorReportes");
    ado::Connection cnn;
    AbreConexion(cnn, Conexion, ConexionPrincipal);

    Seccion primera = LeeSeccion(principal, Seleccion, cnn);
    report::DocumentoReporte doc;
    doc.titulo = Sustituye(principal.titulo, formulas, primera.primeraFila);
    for (const auto& c : principal.cabecera) doc.cabecera.push_back(Sustituye(c, formulas, primera.primeraFila));
    for (const auto& p : principal.pie) doc.pie.push_back(Sustituye(p, formulas, primera.primeraFila));
    UltimasFilas = primera.filas;
    doc.secciones.push_back(std::move(primera.doc));
    for (const auto& l : subs) {
        Seccion s = LeeSeccion(l, Seleccion, cnn);
        s.doc.titulo = Sustituye(l.titulo, formulas, s.primeraFila);
        doc.secciones.push_back(std::move(s.doc));
    }
    cnn.Close();

    if (DestinoReporte == DestinoImpresora()) {
        const QPrinterInfo defecto = QPrinterInfo::defaultPrinter();
        if (defecto.isNull())
            throw vb::Error(482, "No hay una impresora predeterminada para el reporte " + reporte, "MotorReportes");
        QPrinter impresora(defecto, QPrinter::HighResolution);
        impresora.setDocName(QString::fromStdString(reporte));
        report::PintaDocumento(doc, impresora);
        return;
    }
    const bool pantalla = DestinoReporte != DestinoArchivo();
    const std::string archivo = pantalla ? ArchivoTemporal(reporte) : ArchivoDestino;
    if (archivo.empty())
        throw vb::Error(vb::err::kInvalidProcedureCall, "Falta el archivo de destino del reporte " + reporte,
                        "MotorReportes");
    report::EscribePdf(doc, archivo, doc.titulo.empty() ? reporte : doc.titulo);
    UltimoArchivo = archivo;
    if (pantalla) {
        report::VistaPrevia vista(report::PaginasComoImagenes(doc, 96), doc.titulo.empty() ? reporte : doc.titulo,
                                  archivo);
        platform::ui::ShowModal(vista, "frmVistaPrevia");
    }
}

}  // namespace platform::suite

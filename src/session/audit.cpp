#include "session/audit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTime>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/suite/info_sistema.h"
#include "platform/suite/util_general.h"
#include "platform/vb/resume.h"
#include "session/cfg_texto.h"
#include "session/startup_values.h"
#include "session/statement_builder.h"
#include "session/value_helpers.h"

namespace session {

using namespace cfgtexto;

namespace {

std::string Literal(const std::string& texto) {
    return database::gDBPrincipal().SQLValue(ado::Value(texto), kTexto).ToString();
}

// ---- hiding passwords in statements ----

bool EsColumnaSecreta(std::string nombre) {
    nombre.erase(std::remove_if(nombre.begin(), nombre.end(), [](char c) { return c == '[' || c == ']'; }),
                 nombre.end());
    const size_t punto = nombre.rfind('.');
    if (punto != std::string::npos) nombre.erase(0, punto + 1);
    const std::string n = UCase(Trim(nombre));
    if (n.find("PASS") != std::string::npos || n.find("PWD") != std::string::npos ||
        n.find("CONTRASE") != std::string::npos)
        return true;
    // "CLAVE" alone is the key column of the configuration; ClaveAcceso,
    // Clave_FTP and the like hold secrets.
    return n.size() > 5 && n.rfind("CLAVE", 0) == 0;
}

// End of the literal or expression that starts at i: a quoted text (with ''
// inside), or anything up to the next top-level "," or ")".
size_t FinDeValor(const std::string& s, size_t i) {
    int nivel = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\'') {
            ++i;
            while (i < s.size()) {
                if (s[i] == '\'' && i + 1 < s.size() && s[i + 1] == '\'') {
                    i += 2;
                } else if (s[i] == '\'') {
                    ++i;
                    break;
                } else {
                    ++i;
                }
            }
            continue;
        }
        if (c == '(') ++nivel;
        if (c == ')') {
            if (nivel == 0) return i;
            --nivel;
        }
        if (c == ',' && nivel == 0) return i;
        ++i;
    }
    return i;
}

// Splits "a,b,c)" from i up to its closing parenthesis; fin receives the
// position of that parenthesis (npos when it is missing).
std::vector<std::pair<size_t, size_t>> Lista(const std::string& s, size_t i, size_t& fin) {
    std::vector<std::pair<size_t, size_t>> partes;
    for (;;) {
        const size_t f = FinDeValor(s, i);
        partes.emplace_back(i, f);
        if (f >= s.size()) {
            fin = std::string::npos;
            return partes;
        }
        if (s[f] == ')') {
            fin = f;
            return partes;
        }
        i = f + 1;
    }
}

std::string OcultaInserciones(const std::string& texto) {
    static const std::regex kInsert(R"(INSERT\s+INTO\s+[^\s(]+\s*\()", std::regex::icase);
    std::string s = texto;
    size_t desde = 0;
    std::smatch m;
    while (desde < s.size()) {
        std::string resto = s.substr(desde);
        if (!std::regex_search(resto, m, kInsert)) break;
        const size_t inicioColumnas = desde + static_cast<size_t>(m.position(0) + m.length(0));
        size_t finColumnas = 0;
        const auto columnas = Lista(s, inicioColumnas, finColumnas);
        if (finColumnas == std::string::npos) break;
        size_t j = finColumnas + 1;
        while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
        if (UCase(s.substr(j, 6)) != "VALUES") {
            desde = finColumnas + 1;
            continue;
        }
        j += 6;
        while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
        if (j >= s.size() || s[j] != '(') {
            desde = j;
            continue;
        }
        size_t finValores = 0;
        auto valores = Lista(s, j + 1, finValores);
        if (finValores == std::string::npos) break;
        // Replaced from the last value back, so that earlier positions hold.
        for (size_t k = std::min(columnas.size(), valores.size()); k-- > 0;) {
            const std::string columna = s.substr(columnas[k].first, columnas[k].second - columnas[k].first);
            if (!EsColumnaSecreta(columna)) continue;
            auto [a, b] = valores[k];
            while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
            while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
            const std::string valor = s.substr(a, b - a);
            if (UCase(valor) == "NULL" || valor.empty()) continue;
            s.replace(a, b - a, "'***'");
            finValores = finValores - (b - a) + 5;
        }
        desde = finValores + 1;
    }
    return s;
}

std::string OcultaAsignaciones(const std::string& texto) {
    // column = 'text' (also N'text'), the column a name that speaks of a password.
    static const std::regex kAsignacion(R"(([\[\]A-Za-z0-9_.]+)(\s*=\s*)N?'(?:[^']|'')*')");
    std::string out;
    auto inicio = texto.cbegin();
    std::smatch m;
    while (std::regex_search(inicio, texto.cend(), m, kAsignacion)) {
        out.append(inicio, m[0].first);
        if (EsColumnaSecreta(m[1].str()))
            out += m[1].str() + m[2].str() + "'***'";
        else
            out += m[0].str();
        inicio = m[0].second;
    }
    out.append(inicio, texto.cend());
    return out;
}

// Values of connection-string and launch keys ("Pwd=x;", "@Password=x"), up to
// the next ";", quote or line end. A value in quotes is an SQL literal, which
// OcultaAsignaciones has dealt with.
std::string OcultaClaves(const std::string& texto) {
    static const std::regex kClave(R"(((?:^|[;@\s"'])(?:pwd|passwd|password)\s*=\s*)([^;'"\r\n\s][^;'"\r\n]*))",
                                   std::regex::icase);
    return std::regex_replace(texto, kClave, "$1***");
}

// The computer name as the audit rows write it: trimmed, in capitals.
std::string NombreEquipo() { return UCase(Trim(platform::suite::gInfoSistema().NombreEquipo())); }

// The station's clock as the error rows write it.
std::string MomentoEstacion() { return ado::DateTime::Now().ToSqlDateTime(); }

}  // namespace

std::string OcultaSecretosSentencia(const std::string& Texto) {
    return OcultaClaves(OcultaAsignaciones(OcultaInserciones(Texto)));
}

void RegistraAccionComprobante(const std::string& TC, const std::string& IdComprobante, std::string& IdComplemento,
                               bool Alta, bool Modificacion, const std::string& Detalle, const std::string& Cuenta,
                               bool EsError) {
    auto& pares = gParesCampoValor();
    auto& util = platform::suite::gUtilGeneral();
    if (IdComplemento.empty()) IdComplemento = "0";
    vb::RunStepsResumeNext({
        [&] { pares.assign(11, ParCampoValor{}); },
        [&] { pares.at(0) = {"TC", Literal(util.AnchoFijo(Trim(TC), 4))}; },
        [&] { pares.at(1) = {"IdComprobante", Literal(IdComprobante)}; },
        // A number: written as an amount literal, so no text reaches the statement.
        [&] { pares.at(2) = {"IdComplemento", database::gDBPrincipal().SQLValue(ado::Value(IdComplemento), kImporte).ToString()}; },
        [&] { pares.at(3) = {"Tipo_accion", EsError ? "'ER'" : Alta ? "'A'" : Modificacion ? "'M'" : "'B'"}; },
        [&] { pares.at(4) = {"FECHAHORA", "'" + FechaServidor().ToSqlDateTime() + "'"}; },
        [&] { pares.at(5) = {"Usuario", Literal(database::gUsuarioSistema())}; },
        [&] { pares.at(6) = {"PC", Literal(NombreEquipo())}; },
        [&] { pares.at(7) = {"SYSTEMUSER", Literal(Trim(util.LargoFijo(Detalle, 255)))}; },
        [&] {
            pares.at(8) = {"Proceso",
                           Literal(util.LargoFijo(Trim(database::NombreEjecutable()) + " " + gParametroAdicional, 255))};
        },
        [&] { pares.at(9) = {"ProcesoLote", "''"}; },
        [&] { pares.at(10) = {"Cuenta", Literal(Trim(util.LargoFijo(Trim(Cuenta), 15)))}; },
        [&] {
            std::string sentencia = " INSERT INTO V_MV_CPTEACCIONES ";
            ArmaValores(sentencia, pares, true);
            database::gDBPrincipal().EjecutaConsultaSQL(sentencia);
        },
    });
}

void RegistraAuxErr(const std::string& Sentencia, std::string& Proceso, long NumeroError,
                    const std::string& Descripcion) {
    if (Proceso.empty()) Proceso = database::NombreEjecutable();
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    ado::Recordset rs;
    bool abierto = false;
    vb::RunStepsResumeNext({
        [&] {
            db.AbrirRecordset("select  top 1 * from AUX_ERR  with(nolock) ", rs, std::nullopt, ado::adOpenDynamic,
                              ado::adLockOptimistic, -1, true);
            abierto = rs.State() == ado::adStateOpen;
        },
        [&] {
            if (!abierto) return;
            rs.AddNew();
            vb::RunStepsResumeNext({
                [&] { rs("Proceso") = ado::Value(Proceso); },
                [&] { rs("fecha") = ado::Value(MomentoEstacion()); },
                [&] { rs("Error") = ado::Value(NumeroError); },
                [&] { rs("Descripcion") = ado::Value(Trim(util.LargoFijo(OcultaSecretosSentencia(Descripcion), 250))); },
                [&] { rs("sql") = ado::Value(OcultaSecretosSentencia(Sentencia)); },
                [&] { rs("PC") = ado::Value(NombreEquipo()); },
                [&] { rs("Usuario") = ado::Value(database::gUsuarioSistema()); },
            });
            rs.Update();
        },
        [&] { db.CierraRecordset(rs); },
    });
}

void LogRendimiento(const std::string& /*Fase*/, float /*Inicio*/, const std::string& /*Detalle*/) {
    // Switched off: the start-up phases are not timed.
}

float Timer() { return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f; }

float SegundosTranscurridos(float Inicio) { return SegundosTranscurridos(Inicio, Timer()); }

float SegundosTranscurridos(float Inicio, float Ahora) {
    const float d = Ahora - Inicio;
    if (std::abs(d) < 0.01f) return 0;
    if (d < 0) return d + 86400.0f;
    return d;
}

void MensajeEstado(const std::string& Texto, bool HacerEventos) {
    std::string texto = Trim(Texto);
    if (texto.empty()) texto = "...";
    const QString q = QString::fromStdString(texto);
    vb::RunStepsResumeNext({
        [&] {
            if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                const QString nombre = w->objectName().toLower();
                if (nombre == "frmsplash") {
                    w->setWindowTitle("KEMA GESTION - " + q);
                    if (auto* l = w->findChild<QLabel*>("lblVersion")) {
                        l->setText(q);
                        l->setVisible(true);
                        l->repaint();
                    }
                    w->repaint();
                } else if (nombre == "frmmdi") {
                    if (auto* l = w->findChild<QLabel*>("LblDescBotonera")) {
                        l->setText(q);
                        l->repaint();
                    }
                }
            }
        },
        [&] {
            if (HacerEventos && QCoreApplication::instance()) QCoreApplication::processEvents();
        },
    });
}

}  // namespace session

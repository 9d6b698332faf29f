/*
 * Writes the rows of the voucher-action and failed-statement logs and puts status texts on the
 * open windows. Both row writers run as lists of steps under vb::RunStepsResumeNext, so a step
 * that raises is passed over, the later ones still run and the caller gets no result to check. The
 * voucher row goes out as an INSERT built from the shared pair list, while the error row is added
 * through an updatable recordset after masking passwords. The timing functions count seconds since
 * midnight and correct for one midnight crossing.
 */
#include "session/audit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTime>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/suite/secrets.h"
#include "platform/suite/system_info.h"
#include "platform/suite/util_general.h"
#include "platform/ui/pending_events.h"
#include "platform/vb/resume.h"
#include "session/startup_values.h"
#include "session/statement_builder.h"
#include "session/value_helpers.h"
#include "platform/util/text.h"

namespace session {

using namespace platform::text;

namespace {

// The computer name as the audit rows write it: trimmed, in capitals.
std::string NombreEquipo() { return UCase(Trim(platform::suite::gInfoSistema().NombreEquipo())); }

// The station's clock as the error rows write it.
std::string MomentoEstacion() { return ado::DateTime::Now().ToSqlDateTime(); }

}  // namespace

std::string OcultaSecretosSentencia(const std::string& Texto) { return platform::suite::OcultaSecretos(Texto); }

void RegistraAccionComprobante(const std::string& TC, const std::string& IdComprobante, std::string& IdComplemento,
                               bool Alta, bool Modificacion, const std::string& Detalle, const std::string& Cuenta,
                               bool EsError) {
    auto& pares = gParesCampoValor();
    auto& util = platform::suite::gUtilGeneral();
    if (IdComplemento.empty()) IdComplemento = "0";
    // The pair list is shared, so the first step resets it to eleven blank pairs. That keeps at(0)
    // to at(10) in range, and a pair whose step fails stays blank instead of carrying a value of
    // an earlier statement.
    vb::RunStepsResumeNext({
        [&] { pares.assign(11, ParCampoValor{}); },
        [&] { pares.at(0) = {"TC", database::gDBPrincipal().SQLTexto(util.AnchoFijo(Trim(TC), 4))}; },
        [&] { pares.at(1) = {"IdComprobante", database::gDBPrincipal().SQLTexto(IdComprobante)}; },
        // A number: written as an amount literal, so no text reaches the statement.
        [&] { pares.at(2) = {"IdComplemento", database::gDBPrincipal().SQLImporte(IdComplemento)}; },
        [&] { pares.at(3) = {"Tipo_accion", EsError ? "'ER'" : Alta ? "'A'" : Modificacion ? "'M'" : "'B'"}; },
        [&] { pares.at(4) = {"FECHAHORA", "'" + FechaServidor().ToSqlDateTime() + "'"}; },
        [&] { pares.at(5) = {"Usuario", database::gDBPrincipal().SQLTexto(database::gUsuarioSistema())}; },
        [&] { pares.at(6) = {"PC", database::gDBPrincipal().SQLTexto(NombreEquipo())}; },
        [&] { pares.at(7) = {"SYSTEMUSER", database::gDBPrincipal().SQLTexto(Trim(util.LargoFijo(Detalle, 255)))}; },
        [&] {
            pares.at(8) = {"Proceso",
                           database::gDBPrincipal().SQLTexto(util.LargoFijo(Trim(database::NombreEjecutable()) + " " + gParametroAdicional, 255))};
        },
        [&] { pares.at(9) = {"ProcesoLote", "''"}; },
        [&] { pares.at(10) = {"Cuenta", database::gDBPrincipal().SQLTexto(Trim(util.LargoFijo(Trim(Cuenta), 15)))}; },
        [&] {
            // Must stay the last step: ArmaValores completes the INSERT from the pairs, so a pair
            // set after it would not reach the row.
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
            // The row read here is not looked at. The query serves to get a recordset with the
            // table's columns, and the dynamic cursor with optimistic locking lets AddNew work on
            // it.
            db.AbrirRecordset("select  top 1 * from AUX_ERR  with(nolock) ", rs, std::nullopt, ado::adOpenDynamic,
                              ado::adLockOptimistic, -1, true);
            abierto = rs.State() == ado::adStateOpen;
        },
        [&] {
            if (!abierto) return;
            rs.AddNew();
            // The fields have a step list of their own, so a column that refuses its value does
            // not keep Update below from saving the others.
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
    // Tested on the absolute value and before the midnight case: a difference of -0.005 counts as
    // 0 and does not become nearly a whole day.
    if (std::abs(d) < 0.01f) return 0;
    // The clock restarted at midnight: from 86390 to 5 the difference is -86385 and the result 15
    // seconds. One day is added, so longer spans cannot be told apart.
    if (d < 0) return d + 86400.0f;
    return d;
}

void MensajeEstado(const std::string& Texto, bool HacerEventos) {
    std::string texto = Trim(Texto);
    if (texto.empty()) texto = "...";
    const QString q = QString::fromStdString(texto);
    vb::RunStepsResumeNext({
        [&] {
            // Widgets need a QApplication; without one this step ends here and the event step
            // below still runs.
            if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                const QString nombre = w->objectName().toLower();
                if (nombre == "frmsplash") {
                    w->setWindowTitle("KEMA GESTION - " + q);
                    if (auto* l = w->findChild<QLabel*>("lblVersion")) {
                        l->setText(q);
                        l->setVisible(true);
                        // repaint draws at once instead of waiting for the event loop, so the text
                        // shows even while the thread stays busy.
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
            if (HacerEventos) platform::ui::DejaCorrerEventos();
        },
    });
}

}  // namespace session

// The report-file tests' station: a program folder and a temporary folder of
// their own over a fresh demo database, with helpers to lay out form files.
#pragma once

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "session/config_fixture.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace reportfiletest {

class ConFormularios : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        sessiontest::ConBaseDeDatos::SetUp();
        hogar_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_HOME", carpetas_.file("programa/"));
        temp_ = std::make_unique<testsupport::EnvGuard>("TEMP", carpetas_.file("temp/"));
        std::filesystem::create_directories(carpetas_.file("programa"));
        std::filesystem::create_directories(carpetas_.file("temp"));
    }

    void TearDown() override {
        temp_.reset();
        hogar_.reset();
        sessiontest::ConBaseDeDatos::TearDown();
    }

    // The program folder, with its "/".
    std::string Programa() const { return carpetas_.file("programa/"); }
    // A folder of the test's own, made when missing, with its "/".
    std::string Carpeta(const std::string& nombre) const {
        std::filesystem::create_directories(carpetas_.file(nombre));
        return carpetas_.file(nombre + "/");
    }
    // This user's cache root.
    std::string RaizCache() const {
        return carpetas_.file("temp/quendaril-" + std::to_string(::getuid()) + "/JVK_RPT_CACHE");
    }

    static void Escribe(const std::string& ruta, const std::string& contenido) {
        std::ofstream(ruta, std::ios::binary) << contenido;
    }
    static std::string Lee(const std::string& ruta) {
        std::ifstream f(ruta, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // Sets the file's modification time to that local date and time.
    static void FechaDeArchivo(const std::string& ruta, int anio, int mes, int dia, int hora, int minuto, int segundo) {
        std::tm t{};
        t.tm_year = anio - 1900;
        t.tm_mon = mes - 1;
        t.tm_mday = dia;
        t.tm_hour = hora;
        t.tm_min = minuto;
        t.tm_sec = segundo;
        t.tm_isdst = -1;
        const std::time_t cuando = std::mktime(&t);
        const utimbuf u{cuando, cuando};
        ::utime(ruta.c_str(), &u);
    }

    void Configura(const std::string& clave, const std::string& valor) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '" + clave + "', '" + valor + "')");
    }

    testsupport::TestFolder carpetas_;

private:
    std::unique_ptr<testsupport::EnvGuard> hogar_, temp_;
};

}  // namespace reportfiletest

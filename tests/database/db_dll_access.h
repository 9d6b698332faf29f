// Tests reach DB_Dll's private members through this one friend. Every test
// program has a single definition of it: add members here rather than
// defining DB_DllAccess again in a test file.
#pragma once

#include <string>

#include "database/db_dll.h"

namespace database {

struct DB_DllAccess {
    static long ConexionPerdida(DB_Dll& db, long numeroError, int& contador, const std::string& rutina) {
        return db.ConexionPerdida(numeroError, contador, rutina);
    }
    static bool ReconectarConProgreso(DB_Dll& db, int intentos, const std::string& rutina) {
        return db.ReconectarConProgreso(intentos, rutina);
    }
    static std::string LimpiarSentencia(const DB_Dll& db, std::string& sentencia) {
        return db.LimpiarSentencia(sentencia);
    }
    static void EjecutarLoteOracle(DB_Dll& db, std::string& sentencia, long& afectados) {
        db.EjecutarLoteOracle(sentencia, afectados);
    }
    static std::string PreparaSentencia(const DB_Dll& db, const std::string& sentencia) {
        return db.PreparaSentencia(sentencia);
    }
    static std::string ArchivoLog(const DB_Dll& db) { return db.ArchivoLog(); }
    static std::string SentenciaAddField(const DB_Dll& db, const std::string& tabla, const std::string& campo,
                                         const std::string& tipo, bool permiteNulos, const ado::Value& valorDefault) {
        return db.SentenciaAddField(tabla, campo, tipo, permiteNulos, valorDefault);
    }
};

}  // namespace database

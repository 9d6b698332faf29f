// A voucher's staged lines joined to its customer, on a SQLite file of its
// own, and the layout that prints them: the report engine's tests and its
// display test share them.
#pragma once

#include <fstream>
#include <string>

#include "platform/ado/ado.h"

namespace reporttest {

inline const char* const kComprobante =
    "titulo: Comprobante de {NombreEmpresa}\n"
    "origen: AUX_MV_CPTE\n"
    "une: TA_CLIENTES | IDCLIENTE\n"
    "seleccion: V_MV_CPTE\n"
    "orden: ID\n"
    "cabecera: Leyenda: {Leyenda}\n"
    "columna: Detalle | COLUMNA1 | 30\n"
    "columna: Cliente | TA_CLIENTES.NOMBRE | 20\n"
    "columna: Importe | IMPORTE | 10 | importe\n"
    "totales: Importe\n"
    "pie: Pie {Pie}\n";

inline void Escribe(const std::string& archivo, const std::string& texto) {
    std::ofstream f(archivo, std::ios::binary);
    f << texto;
}

// Four staged lines: three of station CAJA1|ana (customers C1, C2 and C9, the
// last one missing from TA_CLIENTES), one of CAJA2|luis. Returns the
// connection text.
inline std::string CreaBaseComprobante(const std::string& archivo) {
    Escribe(archivo, "");  // an empty file is an empty database
    const std::string conexion = "Provider=SQLite;Data Source=" + archivo + ";";
    ado::Connection cnn;
    cnn.Open(conexion);
    for (const char* sql : {
             "CREATE TABLE AUX_MV_CPTE (ID integer, USUARIO varchar(100), IDCLIENTE varchar(10), "
             "COLUMNA1 varchar(255), IMPORTE money)",
             "CREATE TABLE TA_CLIENTES (IDCLIENTE varchar(10), NOMBRE varchar(50), USUARIO varchar(100))",
             "INSERT INTO TA_CLIENTES VALUES ('C1', 'Rosa Peralta', 'OTRO'), ('C2', 'Bruno Zanetti', 'OTRO')",
             "INSERT INTO AUX_MV_CPTE VALUES (1, 'CAJA1|ana', 'C1', 'Tornillos 8mm', 150), "
             "(2, 'CAJA1|ana', 'C2', 'Arandelas', 20), (3, 'CAJA1|ana', 'C9', 'Tarugos', 35), "
             "(4, 'CAJA2|luis', 'C1', 'Clavos de otra caja', 99)",
         })
        cnn.Execute(sql);
    cnn.Close();
    return conexion;
}

}  // namespace reporttest

-- A work order of the builders' yard with its labour (the bagging with a
-- note in rich text), the diary of the on-site assembly, a freight with its
-- trip and travel expenses; an electronic invoice in dollars of the day with
-- several rates; the logo on invoices and notes.

INSERT INTO V_TA_Tareas (IdTarea, DESCRIPCION, ValorCosto) VALUES ('MONT', 'MONTAJE EN OBRA', 5200)

INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, TELEFONO, FECHA, Moneda, Importe, CondicionIva)
    VALUES ('000100000042X', 'OT', '1001', 'TITO ROMERO', '0341 156 112233', '20261209', '1', 22000.0, '1')
INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, SECUENCIA, Descripcion, Horas, ValorHora, Total, valorHora_S_Iva, descripcionadicional)
    VALUES ('OT', '000100000042X', 0, 'ARMA', 1, 'ARMADO DE KITS', 90, 4800.0, 7200.0, 3966.94, 'Kits de fijacion con tarugos del 8')
INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, SECUENCIA, Descripcion, Horas, ValorHora, Total, valorHora_S_Iva, descripcionadicional)
    VALUES ('OT', '000100000042X', 0, 'EMBO', 2, 'EMBOLSADO', 45, 3600.0, 2700.0, 2975.21, '{\rtf1\ansi\deff0 Bolsas de 20 kg rotuladas con el lote; cami\f3n del cliente a las 14 hs.\par}')
INSERT INTO V_MV_DIARIOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, Descripcion, Observaciones, Minutos)
    VALUES ('OT', '000100000042X', 0, 'MONT', 'Replanteo y perforaciones', NULL, 120)
INSERT INTO V_MV_DIARIOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, Descripcion, Observaciones, Minutos)
    VALUES ('OT', '000100000042X', 0, 'MONT', 'Montaje de estanterias', 'Quedan dos estantes en el deposito de D''Angelo', 210)
INSERT INTO V_MV_CPTE_Observ (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, Tipo_Obs, Observacion, Importe, Importe_S_IVA, fechavj, NroViaje)
    VALUES ('OT', '000100000042X', 0, 1, 'OC', 'Flete a obra, Funes', 12100.0, 10000.0, '20261209', '1187')
INSERT INTO V_MV_CPTE_Observ (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, Tipo_Obs, Observacion, Importe, Importe_S_IVA, fechavj, NroViaje)
    VALUES ('OT', '000100000042X', 0, 2, 'OC', 'Viaticos del montador', 0, 0, NULL, NULL)

INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, TELEFONO, FECHA, Moneda, Importe, CodCpteAfip, CondicionIva, documentotipo, DOCUMENTONUMERO)
    VALUES ('000300000077A', 'FC', '1001', 'TITO ROMERO', '0341 156 112233', '20261210', '2', 1250.54, 1, '1', 'CUIT', '20-17458963-4')
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, PorcDto, Impuestos, ControladoPor, CantidadUd, IdUnidadBase, Equiv_UDBase, CANTIDAD_ORIGEN)
    VALUES ('FC', '000300000077A', 0, '                        4', 1, 'TORNILLO AUTOPERFORANTE T1 8X1/2 PUNTA AGUJA', 'UN', 5000, 0.2067, 0.2067, 21, 1033.50, 0, 0, 0, 5000, 'UN', 1, 5000)
INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, Fecha_CPTE, CAE) VALUES ('FC', '000300000077A', 1, '20261210', '76504418259231')

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'PrintLogo_FC_NC_ND', 'SI', NULL, 0)

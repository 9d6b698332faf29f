-- What the stored-voucher loader reads: the quantity prepared of each order
-- line, and its settings (group DATOS, on when "SI"): the hour separator of
-- the tasks, final prices, invoicing orders by what was prepared, article
-- lines by code, partial delivery notes, stock taken by delivery notes,
-- packages asked for and lines in kilograms kept as they are.
ALTER TABLE mv_preparacion_detalles ADD
    Cantidadpreparada  money  NULL
GO

-- A task's priority and user are written as the work orders' forms take them
-- ("2 urgente", a user's name); the load reads their leading number.
ALTER TABLE V_MV_CPTETAREAS DROP COLUMN Prioridad, Usuario
GO
ALTER TABLE V_MV_CPTETAREAS ADD
    Prioridad  varchar(30)  NULL,
    Usuario    varchar(50)  NULL
GO

-- What the stored-voucher loader reads: the quantity prepared of each order
-- line, and its settings (group DATOS, on when "SI"): the hour separator of
-- the tasks, final prices, invoicing orders by what was prepared, article
-- lines by code, partial delivery notes, stock taken by delivery notes,
-- packages asked for and lines in kilograms kept as they are.
ALTER TABLE mv_preparacion_detalles ADD
    Cantidadpreparada  money  NULL
GO


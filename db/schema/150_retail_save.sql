-- The retail window's save: a price row keeps the article's discounts DTO6
-- to DTO9 (percent) beside DTO1 to DTO5 when the article enters a list.
ALTER TABLE Tormiral ADD
    DTO6  money  NULL DEFAULT (0),
    DTO7  money  NULL DEFAULT (0),
    DTO8  money  NULL DEFAULT (0),
    DTO9  money  NULL DEFAULT (0)
GO

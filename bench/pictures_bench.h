// Article pictures against bare Qt and sqlite3 in the same run:
// GenerarMiniaturas of a 4000 x 3000 JPEG against a bare QImage load, the five
// scalings and the bitmap writes (limit 1.5); one picture given to 200 articles
// through AsignarImagenArticulos, the check-list lookup scripted, against the
// same copies, thumbnails and row updates on bare sqlite3 (limit 2). One ratio
// line each; false when a ratio is over its limit or a side failed.
#pragma once

bool RunPicturesBench();

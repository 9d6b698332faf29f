// The retail window's whole-record check of an article with six bar codes on
// the 1,000,000-article fixture, against the bare indexed queries it makes.
#pragma once

bool RunRecordCheckBench();

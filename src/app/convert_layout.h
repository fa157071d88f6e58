#pragma once
// The converter's view of a laid-out document, for tests and for people who
// debug layout: every page with the paragraphs and lines on it, and every line
// with its character boundaries in eighths of a layout pixel.
#include <string>

class TDocument;

// Paginates the document to its end and describes it as one JSON document.
std::string DescribeLayout(TDocument& document);

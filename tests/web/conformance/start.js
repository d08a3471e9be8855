// What the conformance suite's page gives the front end's script: the suite's picture and the stand-in
// faces, loaded before the suite starts, and the suite's arguments from the address's query
// (?--gtest_filter=...).
'use strict';

ZelbrinPage.pictureFiles = ['pictures/probe.bmp'];
ZelbrinPage.fontFaces = ['11px "DejaVu Sans"', 'bold 11px "DejaVu Sans"', '11px "Comic Neue"',
                         'bold 11px "Comic Neue"'];
Module.arguments = location.search ? decodeURIComponent(location.search.slice(1)).split('&') : [];
ZelbrinPage.preload();

// What the game's page gives the front end's script (page.js): the pictures that the layouts name (each
// ball's colour, the marked ball, the logo) and the stand-in faces of their fonts, loaded before the
// game starts and asked for at once, while the program itself loads; the button that plays again once
// the game has ended.
'use strict';

ZelbrinPage.pictureFiles = ['pictures/k1.bmp', 'pictures/k2.bmp', 'pictures/k3.bmp', 'pictures/k4.bmp',
                            'pictures/k5.bmp', 'pictures/kp.bmp', 'pictures/kr.bmp', 'pictures/logo.jpg'];
ZelbrinPage.fontFaces = ['11px "DejaVu Sans"', 'bold 11px "DejaVu Sans"', '11px "Comic Neue"',
                         'bold 11px "Comic Neue"'];
ZelbrinPage.preload();
document.getElementById('again').addEventListener('click', function () { location.reload(); });

# cmake -DIN=<form.ui> -DOUT=<copy.ui> -P WithoutConnections.cmake: the form without <connections>.
file(READ ${IN} form)
string(REGEX REPLACE "<connections>.*</connections>" "" form "${form}")
file(WRITE ${OUT} "${form}")

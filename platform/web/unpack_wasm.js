// The single file's program, deflated at build time (pack_wasm.py), is
// inflated here before it is compiled: a raw deflate stream (RFC 1951) in
// plain JS, so that any browser that runs the page opens the file.
Module['unpackWasm'] = function(bytes) {
  var data = new Uint8Array(bytes); // fetched, an ArrayBuffer
  var out = new Uint8Array(data.length * 3), size = 0;
  var pos = 0, held = 0, count = 0;
  function fail() { throw new Error('the program inside this file is damaged'); }
  function bits(n) {
    while (count < n) {
      if (pos >= data.length) fail();
      held |= data[pos++] << count;
      count += 8;
    }
    var value = held & ((1 << n) - 1);
    held >>>= n;
    count -= n;
    return value;
  }
  function room(n) {
    if (size + n <= out.length) return;
    if (size + n > 1 << 26) fail(); // a damaged stream that only grows: the program is a few hundred KB
    var grown = new Uint8Array(Math.max(2 * out.length, size + n));
    grown.set(out.subarray(0, size));
    out = grown;
  }
  // A canonical Huffman code from its code lengths: how many codes of each
  // length, and the symbols in code order.
  function code(lengths) {
    var counts = new Uint16Array(16), offsets = new Uint16Array(16), symbols = new Uint16Array(lengths.length);
    for (var i = 0; i < lengths.length; ++i) counts[lengths[i]]++;
    counts[0] = 0;
    for (i = 1; i < 16; ++i) offsets[i] = offsets[i - 1] + counts[i - 1];
    for (i = 0; i < lengths.length; ++i)
      if (lengths[i]) symbols[offsets[lengths[i]]++] = i;
    return {counts: counts, symbols: symbols};
  }
  function decode(huffman) {
    for (var length = 1, value = 0, first = 0, index = 0; length < 16; ++length) {
      value |= bits(1);
      var n = huffman.counts[length];
      if (value - n < first) return huffman.symbols[index + value - first];
      index += n;
      first = (first + n) << 1;
      value <<= 1;
    }
    fail();
  }
  // Lengths 3..258 and distances 1..32768: bases and extra bits.
  var lengthBase = [], lengthExtra = [], distanceBase = [], distanceExtra = [];
  for (var i = 0, base = 3; i < 28; ++i) {
    lengthExtra[i] = i < 8 ? 0 : (i >> 2) - 1;
    lengthBase[i] = base;
    base += 1 << lengthExtra[i];
  }
  lengthBase[28] = 258;
  lengthExtra[28] = 0;
  for (i = 0, base = 1; i < 30; ++i) {
    distanceExtra[i] = i < 4 ? 0 : (i >> 1) - 1;
    distanceBase[i] = base;
    base += 1 << distanceExtra[i];
  }
  var order = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
  for (var last = 0; !last;) {
    last = bits(1);
    var type = bits(2), literals, distances;
    if (type === 0) {
      held = count = 0; // a stored block starts at a byte
      if (pos + 4 > data.length) fail();
      var stored = data[pos] | data[pos + 1] << 8;
      pos += 4;
      if (pos + stored > data.length) fail();
      room(stored);
      out.set(data.subarray(pos, pos + stored), size);
      size += stored;
      pos += stored;
      continue;
    }
    if (type === 1) {
      var fixed = new Uint8Array(288);
      for (i = 0; i < 288; ++i) fixed[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
      literals = code(fixed);
      distances = code(new Uint8Array(30).fill(5));
    } else if (type === 2) {
      var literalCount = bits(5) + 257, distanceCount = bits(5) + 1, lengthCount = bits(4) + 4;
      var codeLengths = new Uint8Array(19);
      for (i = 0; i < lengthCount; ++i) codeLengths[order[i]] = bits(3);
      var lengthCode = code(codeLengths), lengths = new Uint8Array(literalCount + distanceCount);
      for (i = 0; i < lengths.length;) {
        var symbol = decode(lengthCode), repeat, value = 0;
        if (symbol < 16) {
          lengths[i++] = symbol;
          continue;
        }
        if (symbol === 16) {
          if (!i) fail();
          value = lengths[i - 1];
          repeat = 3 + bits(2);
        } else {
          repeat = symbol === 17 ? 3 + bits(3) : 11 + bits(7);
        }
        if (i + repeat > lengths.length) fail();
        while (repeat--) lengths[i++] = value;
      }
      literals = code(lengths.subarray(0, literalCount));
      distances = code(lengths.subarray(literalCount));
    } else {
      fail();
    }
    for (;;) {
      symbol = decode(literals);
      if (symbol < 256) {
        room(1);
        out[size++] = symbol;
        continue;
      }
      if (symbol === 256) break;
      symbol -= 257;
      if (symbol >= 29) fail();
      var length = lengthBase[symbol] + bits(lengthExtra[symbol]);
      var d = decode(distances);
      if (d >= 30) fail();
      var distance = distanceBase[d] + bits(distanceExtra[d]);
      if (distance > size) fail();
      room(length);
      for (var k = 0; k < length; ++k, ++size) out[size] = out[size - distance];
    }
  }
  return out.subarray(0, size);
};
